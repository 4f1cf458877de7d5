/*
 * Turns finger movement into yaw, pitch and distance, then places the camera from those three
 * numbers in LateUpdate. SetTouchRoles has to run first, because the touch counts and list indices
 * it sets decide which branch runs and which fingers it reads. Place runs even with no touch, so
 * the camera keeps up with a moving target.
 */
#include "game/vehicle/MouseFollowRotation.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/frame/GameInfo.h"
#include "game/frame/ScreenOrientationDetector.h"

using engine::Input;
namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPortraitDistance = 12.0f;
constexpr float kLandscapeDistance = 6.7f;
constexpr float kFrameStep = 0.02f;

// Corrects by one full turn at most, which is enough for small per-frame changes: 365 becomes 5
// and -365 becomes -5.
float WrapAngle(float a) {
    if (a < -360.0f) a += 360.0f;
    if (a > 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

void MouseFollowRotation::Start() {
    const Vector3 e = transform()->eulerAngles();
    x = e.y;
    // Read-back angles lie in 0 .. 360; a camera tilted up reads as a small negative pitch.
    y = Mathf::DeltaAngle(0.0f, e.x);
    const bool portrait = ScreenOrientationDetector::Instance()->isPortrait;
    maxDistance = portrait ? kPortraitDistance : kLandscapeDistance;
    distance = maxDistance;
    if (target) Place();
}

void MouseFollowRotation::LateUpdate() {
    if (!target || !isOpen) return;
    SetTouchRoles();
    const int touches = Input::touchCount();

    if (touches == count1) {
        touch1 = Input::GetTouch(numb1);
        if (touch1.phase == TouchPhase::Began || touch1.phase == TouchPhase::Moved ||
            touch2.phase == TouchPhase::Ended) {
            // With the default speed, a 10-pixel drag turns the view by 10 × 200 × 0.02 × 0.1 = 4
            // degrees.
            x += touch1.deltaPosition.x * xSpeed * kFrameStep * 0.1f;
            y -= touch1.deltaPosition.y * ySpeed * kFrameStep * 0.1f;
            x = WrapAngle(x);
            y = Mathf::Clamp(WrapAngle(y), yMinLimit, yMaxLimit);
        }
    }

    if (touches >= count2) {
        touch1 = Input::GetTouch(numb1);
        touch2 = Input::GetTouch(numb2);
        if (touch2.phase == TouchPhase::Began) {
            oldTouch1 = touch1;
            oldTouch2 = touch2;
        }
        if (touch1.phase == TouchPhase::Moved || touch2.phase == TouchPhase::Moved) {
            curVec = touch2.position - touch1.position;
            oldVec = oldTouch2.position - oldTouch1.position;
            const float now = curVec.magnitude();
            const float before = oldVec.magnitude();
            if (now != before) {
                // Only the direction of the change in finger spacing counts, not its size. With
                // mSpeed at 10, each such frame moves the camera 1 unit nearer or farther.
                scaleDirection = now > before ? 1.0f : -1.0f;
                distance = Mathf::Clamp(distance - scaleDirection * mSpeed * 0.1f, minDistance,
                                        maxDistance);
            }
        }
    }

    Place();
}

// Takes yaw first, then pitch. Only the rotation changes here; the position follows at the next
// Place.
void MouseFollowRotation::SetRotate(float newX, float newY) {
    x = newX;
    y = newY;
    transform()->SetRotation(Quaternion::Euler(y, x, 0));
}

void MouseFollowRotation::SetTouchRoles() {
    const GameInfo* info = GameInfo::Instance();
    if (!info || !info->isWheelDown) {
        count1 = 1;
        count2 = 2;
        numb1 = 0;
        numb2 = 1;
        return;
    }
    // Where the steering-wheel finger stands in the touch list; 0 when it is not there.
    int w = 0;
    const auto& list = Input::touches();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i].fingerId == info->wheelTochFingerId) {
            w = i;
            break;
        }
    }
    // The wheel finger's slot is skipped and the counts grow to include it. With the wheel at
    // index 1, finger 0 orbits when two touches are down, and fingers 0 and 2 zoom from three
    // touches on.
    switch (w) {
        case 0:
            numb1 = 1, numb2 = 2, count1 = 2, count2 = 3;
            break;
        case 1:
            numb1 = 0, numb2 = 2, count1 = 2, count2 = 3;
            break;
        case 2:
            numb1 = 0, numb2 = 1, count1 = 1, count2 = 2;
            break;
        default:
            break;  // further back in the list: the roles stay as they were
    }
}

void MouseFollowRotation::Place() {
    // Stepping back along the camera's own view direction keeps the target centred at any angle.
    const Quaternion rotation = Quaternion::Euler(y, x, 0);
    transform()->SetPositionAndRotation(target->position() + rotation * Vector3(0, 0, -distance),
                                        rotation);
}
