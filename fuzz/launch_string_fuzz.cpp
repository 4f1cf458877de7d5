// The host's launch string as any host may send it, delivered through the host bridge to
// "AppUtil"'s "ReceiveParameter" as the desktop host does: a string of exactly six
// "|"-separated fields tells the subject (third field "2": Subject 2), anything else tells
// nothing, and every line logged stays one line.

#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzKit.h"
#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "game/frame/AppUtil.h"

namespace {

// What a well-formed string says, worked out on its own: the subject flag, or nothing.
std::optional<bool> Expected(std::string_view s) {
    std::string_view fields[AppUtil::kFieldCount];
    int n = 0;
    for (;;) {
        const size_t bar = s.find('|');
        if (n == AppUtil::kFieldCount) return std::nullopt;
        fields[n++] = s.substr(0, bar);
        if (bar == std::string_view::npos) break;
        s.remove_prefix(bar + 1);
    }
    if (n != AppUtil::kFieldCount) return std::nullopt;
    return fields[AppUtil::kSubjectField] == "2";
}

struct Listener : engine::Component {
    std::optional<bool> told;
    int calls = 0;
    void OnMessage(bool isKeEr) {
        told = isKeEr;
        ++calls;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzkit::LogLines log;
    engine::Runtime rt;
    engine::GameObject* go = engine::GameObject::Create(std::string(AppUtil::kObjectName));
    auto* app = go->AddComponent<AppUtil>();
    auto* listener = go->AddComponent<Listener>();
    app->MsgAction.Add(listener, &Listener::OnMessage);

    const bool delivered = rt.System<engine::HostBridge>().Deliver(AppUtil::kObjectName,
                                                                   AppUtil::kReceiveMethod, text);
    fuzzkit::Require(delivered, "the launch string did not reach AppUtil");
    const std::optional<bool> expected = Expected(text);
    fuzzkit::Require(listener->calls == (expected ? 1 : 0), "the subject was told wrongly often");
    fuzzkit::Require(listener->told == expected, "the subject read from the string is wrong");
    log.RequireOneLineEach("the launch string's receiver");
    return 0;
}
