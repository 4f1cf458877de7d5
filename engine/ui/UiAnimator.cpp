/*
 * Plays one clip at a time on its object. Sample() evaluates the clip's curves into a Pose, and
 * Apply() writes only the properties that pose marks as present. Play() and a CrossFade() without
 * a positive duration apply a pose at once; otherwise the fade keeps a snapshot of the object and
 * Update() blends from it towards the new clip, which already runs during the fade.
 */
#include "engine/ui/UiAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Gives currentState() an object to return by reference while no state is active.
const std::string kNoState;
}

void UiAnimator::AddState(std::string name, UiAnimationClip clip) {
    // Replacing a clip in place keeps its index, so current_ still points at the same state.
    int i = Find(name);
    if (i >= 0)
        states_[static_cast<size_t>(i)].clip = std::move(clip);
    else
        states_.push_back({std::move(name), std::move(clip)});
}

int UiAnimator::Find(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& UiAnimator::currentState() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNoState;
}

float UiAnimator::normalizedTime() const {
    if (current_ < 0) return 0;
    float len = states_[static_cast<size_t>(current_)].clip.length;
    // time_ is never wrapped, so this passes 1 for clips that don't loop too. A zero length gives
    // 0 instead of a division by zero.
    return len > 0 ? time_ / len : 0;
}

void UiAnimator::Play(std::string_view state, float normalizedTime) {
    int i = Find(state);
    if (i < 0) {
        Log::Warning("Animator state {0} not found", std::string(state));
        return;
    }
    current_ = i;
    time_ = normalizedTime * states_[static_cast<size_t>(i)].clip.length;
    // Ends any running fade, which would otherwise pull the pose back towards from_.
    fadeDuration_ = 0;
    fadeTime_ = 0;
    Apply(Sample(current_, time_));
}

void UiAnimator::CrossFade(std::string_view state, float duration) {
    int i = Find(state);
    if (i < 0) {
        Log::Warning("Animator state {0} not found", std::string(state));
        return;
    }
    // Taken from the object itself, so a fade started during another fade continues from the
    // blended pose.
    from_ = Current();
    current_ = i;
    time_ = 0;
    fadeTime_ = 0;
    fadeDuration_ = duration;
    if (duration <= 0) Apply(Sample(current_, 0));
}

UiAnimator::Pose UiAnimator::Sample(int s, float t) const {
    const UiAnimationClip& c = states_[static_cast<size_t>(s)].clip;
    // A looping clip of length 2 sampled at 5 is read at 1, while a non-looping one holds its end.
    if (c.loop && c.length > 0)
        t = std::fmod(t, c.length);
    else
        t = std::min(t, c.length);
    // This order is the index meaning of Pose, shared with Current(), Apply() and the rotation
    // case in Update().
    const AnimationCurve* curves[6] = {&c.positionX, &c.positionY, &c.scaleX,
                                       &c.scaleY,    &c.rotationZ, &c.alpha};
    Pose p;
    for (int k = 0; k < 6; ++k) {
        if (curves[k]->length() == 0) continue;
        p.has[k] = true;
        p.values[k] = curves[k]->Evaluate(t);
    }
    return p;
}

UiAnimator::Pose UiAnimator::Current() const {
    Pose p;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt) {
        p.values[0] = rt->anchoredPosition().x;
        p.values[1] = rt->anchoredPosition().y;
    }
    Vector3 s = transform()->localScale();
    p.values[2] = s.x;
    p.values[3] = s.y;
    p.values[4] = transform()->localEulerAngles().z;
    if (Graphic* g = GetComponent<Graphic>()) p.values[5] = g->color().a;
    for (bool& h : p.has)
        h = true;
    return p;
}

void UiAnimator::Apply(const Pose& p) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt && (p.has[0] || p.has[1])) {
        Vector2 a = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.has[0] ? p.values[0] : a.x, p.has[1] ? p.values[1] : a.y});
    }
    if (p.has[2] || p.has[3]) {
        Vector3 s = transform()->localScale();
        transform()->SetLocalScale(
            {p.has[2] ? p.values[2] : s.x, p.has[3] ? p.values[3] : s.y, s.z});
    }
    if (p.has[4]) {
        Vector3 e = transform()->localEulerAngles();
        transform()->SetLocalEulerAngles({e.x, e.y, p.values[4]});
    }
    if (p.has[5])
        if (Graphic* g = GetComponent<Graphic>()) {
            Color c = g->color();
            c.a = p.values[5];
            g->SetColor(c);
        }
}

void UiAnimator::Update() {
    if (current_ < 0) return;
    float dt = Time::deltaTime();
    time_ += dt;
    Pose target = Sample(current_, time_);
    if (fadeDuration_ > 0 && fadeTime_ < fadeDuration_) {
        fadeTime_ = std::min(fadeDuration_, fadeTime_ + dt);
        float w = fadeTime_ / fadeDuration_;
        for (int k = 0; k < 6; ++k) {
            if (!target.has[k]) continue;
            float a = from_.values[k], b = target.values[k];
            // Turns the short way round: from 350 to 10 degrees, b becomes 370, so halfway is 360
            // and not 180.
            if (k == 4) b = a + Mathf::DeltaAngle(a, b);
            target.values[k] = a + (b - a) * w;
        }
    }
    Apply(target);
}

}  // namespace engine
