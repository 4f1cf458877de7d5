#pragma once
// The menu scene's one contact with the host app: it answers the host's launch string on the
// object "AppUtil" (method "ReceiveParameter") and makes the return call when the learner
// leaves. It reads only the subject field of the launch string and knows nothing of the
// menu; its handlers decide what the subject means.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

class AppUtil : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "AppUtil";
    static constexpr std::string_view kReceiveMethod = "ReceiveParameter";
    // The launch string's fields, separated by "|"; the third is the subject.
    static constexpr int kFieldCount = 6;
    static constexpr int kSubjectField = 2;

    // Told the subject flag (true = Subject 2) when a well-formed launch string arrives.
    engine::Signal<bool> MsgAction;

    void Awake() override;

    void ReceiveParameter(std::string_view parameter);
    // Logs "Back Button Pressed", then hands control back to the host with `flag`; false when
    // the host did not take the call.
    bool OnBackPressed(bool flag);
};
