#include "game/frame/AppUtil.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Host.h"

void AppUtil::Awake() {
    engine::Runtime::Current().System<engine::HostBridge>().AddReceiver(
        this, std::string(kReceiveMethod),
        [this](std::string_view message) { ReceiveParameter(message); });
}

void AppUtil::ReceiveParameter(std::string_view parameter) {
    int fields = 1;
    size_t subjectBegin = 0, subjectEnd = parameter.size();
    for (size_t i = 0; i < parameter.size(); ++i) {
        if (parameter[i] != '|') continue;
        if (fields == kSubjectField) subjectBegin = i + 1;
        if (fields == kSubjectField + 1) subjectEnd = i;
        ++fields;
    }
    if (fields != kFieldCount) {
        engine::Log::Warning("Parameter is incorrect");
        return;
    }
    const bool isKeEr = parameter.substr(subjectBegin, subjectEnd - subjectBegin) == "2";
    if (!MsgAction.empty()) MsgAction(isKeEr);
}

bool AppUtil::OnBackPressed(bool flag) {
    engine::Log::Info("Back Button Pressed");
    // On the phone this is the bridge's "backToAndroid" with the current activity; the
    // desktop host takes the same call through the engine's host seam.
    return engine::Runtime::Current().System<engine::HostBridge>().ReturnToHost(flag);
}
