/*
 * Plays the preparation steps as routines that start an avatar action and then wait out fixed
 * times or a check bar. The actions themselves are not awaited, so the constants must match the
 * animations' lengths.
 */
#include "game/subject3/K302Steps.h"

#include "game/subject3/KeSanItem.h"

using namespace engine;

namespace k302 {

Routine IdCheck(GameController_KeMuSan* gc, UI_Check* bar, std::string_view item) {
    kesan_item::StartAvatar(gc, AnimType::CheckId, item);
    co_await kesan_item::RunCheck(bar, "核对身份准备考试", "核对身份中...", "核对完成",
                                  kCheckSeconds, item);
    co_await WaitForSeconds(kAfterIdCheck);
}

Routine DashboardCheck(UI_Check* bar, std::string_view item) {
    co_await kesan_item::RunCheck(bar, "检查仪表盘", "检查中...", "检查完成", kCheckSeconds, item);
}

// Takes 23 s in all, with prompts at 9 s and 15 s. Both callbacks are called untested and must be
// set, and the text behind `item` must outlive the routine.
Routine WalkRound(GameController_KeMuSan* gc, std::function<void(int)> prompt,
                  std::function<void()> closeBanner, std::string_view item) {
    kesan_item::StartAvatar(gc, AnimType::LookAt_L, item);
    co_await WaitForSeconds(kLookBeforeWalk);
    kesan_item::StartAvatar(gc, AnimType::AroundCar, item);
    kesan_item::FollowCamera(gc, kAroundYaw, kAroundPitch, kesan_item::OrbitTouch::On, item);
    co_await WaitForSeconds(kWalkToRear);
    prompt(kAtRear);
    co_await WaitForSeconds(kRearToFront);
    prompt(kAtFront);
    co_await WaitForSeconds(kFrontToSeat);
    closeBanner();
    kesan_item::SecondCamera(gc, true, item);
}

}  // namespace k302
