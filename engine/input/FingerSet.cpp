#include "engine/input/FingerSet.h"

#include <algorithm>

namespace engine {

FingerSet::Finger* FingerSet::Find(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && !f.ending) return &f;
    return nullptr;
}

bool FingerSet::IsTouching(int id) const {
    for (const Finger& f : fingers_)
        if (f.id == id && !f.ending) return true;
    return false;
}

void FingerSet::Press(int id, Vector2 at) {
    if (Find(id)) {
        Move(id, at);
        return;
    }
    Finger f;
    f.id = id;
    f.position = at;
    fingers_.push_back(f);
}

void FingerSet::Move(int id, Vector2 to) {
    if (Finger* f = Find(id); f && !(f->position == to)) {
        f->position = to;
        f->moved = true;
    }
}

void FingerSet::Lift(int id, bool canceled) {
    if (Finger* f = Find(id)) {
        f->ending = true;
        f->canceled = canceled;
    }
}

void FingerSet::Report(std::vector<TouchReport>& out) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        // An id pressed again before its earlier finger's end went out waits for that end, so
        // that every press is seen to end and no frame reports one id twice.
        bool waiting = false;
        for (size_t j = 0; j < i && !waiting; ++j)
            waiting = fingers_[j].id == f.id;
        if (waiting) continue;
        TouchPhase phase;
        if (f.began) {
            phase = TouchPhase::Began;  // an end in the same frame follows next frame
            f.began = false;
        } else if (f.ending) {
            phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            f.reported = true;
        } else {
            phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.moved = false;
        out.push_back({f.id, f.position, phase});
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.reported; });
}

}  // namespace engine
