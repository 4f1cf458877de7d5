/*
 * Counts clicks in `index` and compares real times to tell a double tap from two separate ones.
 */
#include "game/cockpit/MyButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void MyButton::OnPointerClick(engine::PointerEventData& e) {
    engine::Log::Info("eventData:{0}", e.clickCount);
    double now = engine::Time::realtimeSinceStartup();
    int old = index;
    ++index;
    if (old == 0) {
        time = now;
    } else if (old == 1) {
        // With the 0.25 s window, a tap 0.2 s after the first fires; one after 0.3 s becomes the
        // new first tap.
        if (now - time < timeScale) {
            my_onDoubleClick.Invoke();
            index = 0;
            time = 0;
        } else {
            index = 1;
            time = now;
        }
    }
}
