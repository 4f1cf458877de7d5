// The desktop keys on the Subject 3 throttle slider: the arrow key holds it half open, which is
// below what shifting up asks (0.8), and Left Shift holds it fully open; both close it again
// on release.

#include <memory>

#include "cockpit/CockpitTestKit.h"
#include "content/cockpit/CockpitKeys.h"
#include "engine/platform/DesktopInputSource.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/subject3/Z_Exam_K305.h"

using namespace cockpittest;

TEST_F(CockpitFixture, LeftShiftOpensTheThrottleFullyWhereTheArrowOpensItHalfway) {
    Build(false, true);
    auto keys = std::make_shared<DesktopInputSource>(content::KeyFingerTable());
    rt.System<InputSystem>().SetSource(keys);
    UI_Slider* gas = widgets.manual->keSan_go.get();
    ASSERT_NE(gas, nullptr);
    auto hold = [&](KeyCode key) {
        WindowEvent e;
        e.type = WindowEvent::Type::KeyDown;
        e.key = key;
        keys->OnWindowEvent(e);
        Frames(5);
        const float held = gas->value;
        e.type = WindowEvent::Type::KeyUp;
        keys->OnWindowEvent(e);
        Frames(5);
        return held;
    };
    EXPECT_LT(hold(KeyCode::UpArrow), Z_Exam_K305::kGasPressed);
    EXPECT_EQ(gas->value, 0);
    EXPECT_GE(hold(KeyCode::LeftShift), Z_Exam_K305::kGasPressed);
    EXPECT_EQ(gas->value, 0);
}
