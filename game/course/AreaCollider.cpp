/*
 * Turns raw physics contacts into the area's signals. Each enter or exit hook first asks
 * CountContact whether the area as a whole was entered or left, and only then lets EnterByTag or
 * ExitByTag pick the signals by the collider's tag. Trigger and collision contacts share this path
 * and differ in the flag that gates the right-wheel reports. Awake has to run before the first
 * contact, because it decides whether contacts are counted at all.
 */
#include "game/course/AreaCollider.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace {

constexpr std::string_view kCar = "car";
constexpr std::string_view kCarFront = "carFront";
constexpr std::string_view kWheelBL = "wheel_B_L";
constexpr std::string_view kWheelBR = "wheel_B_R";
constexpr std::string_view kWheelFL = "wheel_F_L";
constexpr std::string_view kWheelFR = "wheel_F_R";

// Leaves non-ASCII bytes as they are, and does not depend on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "left" anywhere in `name`, ASCII letters compared lower-cased (no other character lower-cases
// to one of these letters, so this equals a search in the lower-cased name), without a copy.
bool ContainsLeft(std::string_view name) {
    constexpr std::string_view kLeft = "left";
    // The bound is a sum because name.size() - 4 would wrap round for names shorter than four
    // characters. In "Area_Left2" the match is found at i = 5.
    for (size_t i = 0; i + kLeft.size() <= name.size(); ++i) {
        size_t k = 0;
        while (k < kLeft.size() && Lower(name[i + k]) == kLeft[k])
            ++k;
        if (k == kLeft.size()) return true;
    }
    return false;
}

}  // namespace

void AreaCollider::Awake() {
    std::vector<engine::Collider*> boxes;
    gameObject()->GetComponentsInChildren(boxes, true);
    // With a single collider each contact already speaks for the whole area, so CountContact can
    // skip the list.
    multiBox_ = boxes.size() > 1;
}

void AreaCollider::OnDisable() {
    // Switched off, the world forgets the overlaps without exits.
    inside_.clear();
}

// Example with two overlapping boxes: entering the first stores 1 and returns true, entering the
// second makes it 2 and returns false. Leaving one brings it back to 1 (false), leaving the other
// to 0, which erases the entry and returns true.
bool AreaCollider::CountContact(const engine::Collider* other, int delta) {
    if (!multiBox_) return true;
    const uint64_t key = other->sequence();
    for (size_t i = 0; i < inside_.size(); ++i) {
        if (inside_[i].first != key) continue;
        inside_[i].second += delta;
        if (inside_[i].second > 0) return false;
        // Erasing shifts the later entries, which is harmless here since the loop ends at once.
        inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    if (delta < 0) return true;  // an exit without an enter we counted: pass it on
    inside_.push_back({key, 1});
    return true;
}

bool AreaCollider::IsLeft() const {
    engine::Transform* parent = transform()->parent();
    return parent && ContainsLeft(parent->gameObject()->name());
}

void AreaCollider::EnterByTag(const std::string& tag, bool isTrigger) {
    if (tag == kCar) {
        actionEnter_Car.Invoke();
        // The numbered signal needs the parent's name to tell the side; without a parent only the
        // plain one has fired.
        if (engine::Transform* parent = transform()->parent()) {
            actionEnter_Car_numb.Invoke(index, ContainsLeft(parent->gameObject()->name()));
        } else {
            engine::Log::Warning("AreaCollider {0}: no parent to tell left from right", name());
        }
    }
    if (tag == kCarFront) actionEnter_CarFront.Invoke();
    if (tag == kWheelBL) actionEnter_Wheel_B_L.Invoke();
    if (tag == kWheelBR) {
        actionEnter_Wheel_B_R.Invoke();
        if (isTrigger) actionKeSan_WheelRight.Invoke(false, true);
    }
    if (tag == kWheelFL) actionEnter_Wheel_F_L.Invoke();
    if (tag == kWheelFR) {
        actionEnter_Wheel_F_R.Invoke();
        if (isTrigger) actionKeSan_WheelRight.Invoke(true, true);
    }
}

// The body's exit is reported for both kinds of contact, the right wheels' only for a trigger
// volume. The bumper and the left wheels have no exit signal.
void AreaCollider::ExitByTag(const std::string& tag, bool isTrigger) {
    if (tag == kCar) actionExit_Car.Invoke();
    if (!isTrigger) return;
    if (tag == kWheelFR) actionKeSan_WheelRight.Invoke(true, false);
    if (tag == kWheelBR) actionKeSan_WheelRight.Invoke(false, false);
}

void AreaCollider::OnTriggerEnter(engine::Collider* other) {
    if (!CountContact(other, 1)) return;
    const std::string& tag = other->tag();
    // Fires ahead of the tag-specific signals, and for tags that EnterByTag ignores.
    actionKeSan.Invoke(tag, this);
    engine::Log::Info(std::string_view(other->gameObject()->name()));
    EnterByTag(tag, true);
}

void AreaCollider::OnTriggerExit(engine::Collider* other) {
    if (!CountContact(other, -1)) return;
    ExitByTag(other->tag(), true);
}

void AreaCollider::OnCollisionEnter(const engine::Collision& collision) {
    // The null test must come first, as CountContact reads the collider.
    if (!collision.collider || !CountContact(collision.collider, 1)) return;
    const std::string& tag = collision.collider->tag();
    engine::Log::Info(std::string_view(collision.collider->gameObject()->name()));
    actionKeSan.Invoke(tag, this);
    EnterByTag(tag, false);
}

void AreaCollider::OnCollisionExit(const engine::Collision& collision) {
    if (collision.collider && CountContact(collision.collider, -1))
        ExitByTag(collision.collider->tag(), false);
}

void AreaCollider::OnDestroy() {
    actionEnter_Car.Clear();
    actionEnter_CarFront.Clear();
    actionEnter_Wheel_B_L.Clear();
    actionEnter_Wheel_B_R.Clear();
    actionEnter_Wheel_F_L.Clear();
    actionEnter_Wheel_F_R.Clear();
    actionEnter_Car_numb.Clear();
    actionExit_Car.Clear();
    actionKeSan.Clear();
    actionKeSan_WheelRight.Clear();
}
