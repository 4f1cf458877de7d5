/*
 * Plays a controller's layered states on a bone hierarchy. Bind turns bone and track names into
 * index tables and sizes the per-bone buffers once, so it has to run before a state is played or a
 * pose is sampled. Play and fade requests change only a layer's record of what it plays, and the
 * pose itself is made in Evaluate, which advances clocks, samples each layer and blends the layers
 * over the rest pose. Next to each sampled value a layer keeps a cover, the share of that bone it
 * claims, and the cover later scales the layer's weight.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bound_ = false;
    // Before Awake the cleared flag leaves the work to Awake; once awake, that call will not come
    // again, so the bind happens here.
    if (awoken()) Bind();
}

void Animator::Awake() {
    if (!bound_) Bind();
}

void Animator::OnEnable() {
    // The flag pairs each Add with one Remove, so a repeated enable cannot register the animator
    // twice.
    if (!registered_) {
        Runtime::Current().System<AnimationSystem>().Add(this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (!registered_) return;
    // The system is looked up rather than assumed, and the flag is cleared even when there is
    // none.
    if (auto* s = Runtime::Current().FindSystem<AnimationSystem>()) s->Remove(this);
    registered_ = false;
}

void Animator::Bind() {
    // A rebind starts from nothing: layer weights and parameter values set at run time return to
    // the controller's defaults. The speed and the list of reported states survive it.
    layers_.clear();
    trackBones_.clear();
    floats_.clear();
    bools_.clear();
    skeleton_ = Skeleton{};
    // Set before the controller test, so an animator without a controller counts as bound, with
    // empty tables.
    bound_ = true;
    if (!controller_) return;
    const AnimatorController& c = *controller_;

    std::vector<std::string> missing;
    const std::vector<std::string> names = c.BoneNames();
    skeleton_.Bind(transform(), names, &missing);
    for (const std::string& m : missing)
        Log::Error("Animator on {0}: no bone \"{1}\"", gameObject()->name(), m);

    const size_t bones = static_cast<size_t>(skeleton_.size());
    posePosition_.assign(bones, Vector3{});
    poseRotation_.assign(bones, Quaternion::identity());
    trackBones_.resize(c.layers().size());
    layers_.resize(c.layers().size());
    for (size_t li = 0; li < c.layers().size(); ++li) {
        const AnimatorLayer& layer = c.layers()[li];
        LayerRuntime& r = layers_[li];
        r.weight = layer.defaultWeight;
        // An empty mask opens all bones; otherwise all start closed and the named ones are opened
        // below.
        r.mask.assign(bones, layer.mask.empty() ? 1 : 0);
        for (const std::string& m : layer.mask) {
            int b = skeleton_.IndexOf(m);
            // A mask name with no bone behind it is skipped and opens nothing.
            if (b >= 0) r.mask[static_cast<size_t>(b)] = 1;
        }
        r.position.assign(bones, Vector3{});
        r.snapPosition.assign(bones, Vector3{});
        r.rotation.assign(bones, Quaternion::identity());
        r.snapRotation.assign(bones, Quaternion::identity());
        r.positionCover.assign(bones, 0);
        r.rotationCover.assign(bones, 0);
        r.snapPositionCover.assign(bones, 0);
        r.snapRotationCover.assign(bones, 0);
        auto& perState = trackBones_[li];
        // One list per state, in the order of its clip's tracks, so entry i belongs to track i.
        // Unbound tracks must keep their -1 entry, or the later ones would shift onto wrong bones.
        // A state without a clip keeps an empty list.
        perState.resize(layer.states.size());
        for (size_t si = 0; si < layer.states.size(); ++si) {
            const AnimationClip* clip = layer.states[si].clip.get();
            if (!clip) continue;
            for (const BoneTrack& t : clip->tracks())
                perState[si].push_back(skeleton_.IndexOf(t.boneHash));
        }
        const int def = layer.defaultState;
        // An index outside the states becomes -1, which State answers with null. A layer with no
        // states and the default index 0 ends here too, as 0 < 0 fails.
        r.current.state = def >= 0 && def < static_cast<int>(layer.states.size()) ? def : -1;
        r.current.time = 0;
        // The first evaluation then shows time 0 instead of one frame in.
        r.fresh = true;
    }
    // Both arrays get an entry for every parameter, whatever its type, so an index from
    // FindParameter fits either of them.
    for (const AnimatorParameter& p : c.parameters()) {
        floats_.push_back(p.defaultFloat);
        bools_.push_back(p.defaultBool ? 1 : 0);
    }
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) return;
    layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Gives null for any index out of range, so callers can pass -1 for "no state" without testing
// first. The pointer leads into the controller and is good only while that controller is held.
const AnimatorState* Animator::State(int layer, int state) const {
    if (!controller_ || layer < 0 || layer >= controller_->layerCount() || state < 0)
        return nullptr;
    const auto& states = controller_->layer(layer).states;
    return state < static_cast<int>(states.size()) ? &states[static_cast<size_t>(state)] : nullptr;
}

// A layer given by index is only checked for range, not for having the state; a negative one
// searches from layer 0 up. A state found on layers 1 and 2 therefore resolves to 1.
int Animator::ResolveLayer(uint32_t stateHash, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0) return layer < controller_->layerCount() ? layer : -1;
    for (int i = 0; i < controller_->layerCount(); ++i)
        if (controller_->layer(i).FindState(stateHash) >= 0) return i;
    return -1;
}

bool Animator::HasState(int layer, uint32_t stateHash) const {
    int l = ResolveLayer(stateHash, layer);
    // The second lookup is needed because ResolveLayer accepts an explicit layer without looking
    // for the state on it.
    return l >= 0 && controller_->layer(l).FindState(stateHash) >= 0;
}

void Animator::ReportMissing(uint32_t stateHash, std::string_view name, int layer) {
    // Keyed by hash alone: after one report, the same state missing on another layer stays silent.
    if (std::find(reported_.begin(), reported_.end(), stateHash) != reported_.end()) return;
    reported_.push_back(stateHash);
    if (name.empty())
        Log::Error("Animator on {0}: no state #{1} on layer {2}", gameObject()->name(), stateHash,
                   layer);
    else
        Log::Error("Animator on {0}: no state \"{1}\" on layer {2}", gameObject()->name(), name,
                   layer);
}

float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (!s.speedParameter.empty() && controller_) {
        int p = controller_->FindParameter(s.speedParameterHash);
        // Read afresh in each evaluation, so SetFloat changes the pace from the next one on. A
        // speed of 1.5 with the parameter at 2 runs at 3, and at 0 the state stands still. An
        // undeclared parameter leaves the speed as it is.
        if (p >= 0) v *= floats_[static_cast<size_t>(p)];
    }
    return v;
}

float Animator::StartTime(const AnimatorState& s, float normalized) const {
    if (!s.clip || s.clip->length() <= 0) return 0;
    // Each evaluation adds to the clock, so a NaN or infinity let in here would never leave it.
    if (!std::isfinite(normalized)) normalized = 0;
    // On a 2 s clip, 1.25 becomes 1 and starts at 2 s when the clip does not loop; a looping clip
    // keeps 2.5 s, left for SampleTime to map.
    if (!s.clip->loop()) normalized = Mathf::Clamp01(normalized);
    return normalized * s.clip->length();
}

void Animator::Go(uint32_t stateHash, std::string_view name, int layer, float normalizedTime) {
    const int l = ResolveLayer(stateHash, layer);
    const int s = l >= 0 ? controller_->layer(l).FindState(stateHash) : -1;
    // Covers both an unresolved layer and a state the layer lacks; what was playing goes on
    // untouched.
    if (s < 0) {
        ReportMissing(stateHash, name, layer);
        return;
    }
    LayerRuntime& r = layers_[static_cast<size_t>(l)];
    r.current.state = s;
    r.current.time = StartTime(*State(l, s), normalizedTime);
    // A jump drops any fade under way along with its source, so the next sample shows the new
    // state alone.
    r.inTransition = false;
    r.sourceIsSnapshot = false;
    r.source.state = -1;
    r.fresh = true;
}

void Animator::Fade(uint32_t stateHash, std::string_view name, float normalizedTransition,
                    int layer, float normalizedTimeOffset) {
    const int l = ResolveLayer(stateHash, layer);
    const int s = l >= 0 ? controller_->layer(l).FindState(stateHash) : -1;
    if (s < 0) {
        ReportMissing(stateHash, name, layer);
        return;
    }
    const AnimatorState& target = *State(l, s);
    // A target without a clip has length 0, which makes the duration 0 and turns the fade into a
    // plain jump.
    const float length = target.clip ? target.clip->length() : 0;
    const double duration =
        std::isfinite(normalizedTransition) ? std::max(0.0f, normalizedTransition) * length : 0.0;
    // A transition of 0.25 into a 2 s clip lasts 0.5 s, stored as 500000.
    const int64_t micros = std::llround(duration * 1e6);
    // Handing empty fades to Go also keeps transitionMicros above zero during a transition, which
    // the divisions by it rely on.
    if (micros <= 0) {
        Go(stateHash, name, l, normalizedTimeOffset);
        return;
    }
    LayerRuntime& r = layers_[static_cast<size_t>(l)];
    if (r.inTransition) {
        // Fading out of a fade: start from the pose the layer shows now.
        r.snapPosition = r.position;
        r.snapRotation = r.rotation;
        // The covers are frozen with the pose, so a bone the broken-off fade held only halfway
        // enters the new one with that same half claim. The buffers hold the last evaluation's
        // output, whatever was requested since.
        r.snapPositionCover = r.positionCover;
        r.snapRotationCover = r.rotationCover;
        r.sourceIsSnapshot = true;
        r.source.state = -1;
    } else {
        // Copied with its clock, so the old state keeps moving while it fades out.
        r.source = r.current;
        r.sourceIsSnapshot = false;
    }
    r.current.state = s;
    r.current.time = StartTime(target, normalizedTimeOffset);
    r.inTransition = true;
    r.transitionMicros = micros;
    r.elapsedMicros = 0;
    // The next evaluation leaves both clocks and the fade where they are, so the target is first
    // sampled with weight 0 and the fade opens on the source alone.
    r.fresh = true;
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
    StateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
    // During a cross-fade this is the state being faded in, since Fade has already made it
    // current.
    const AnimatorState* s = State(layer, r.current.state);
    if (!s) return info;
    info.hash = s->hash;
    if (s->clip && s->clip->length() > 0) {
        info.length = s->clip->length();
        info.loop = s->clip->loop();
        info.normalizedTime = r.current.time / info.length;
        // Only clips that do not loop are clamped. A looping one counts on: 5 s into a 2 s clip
        // reads 2.5.
        if (!info.loop) info.normalizedTime = Mathf::Clamp01(info.normalizedTime);
    }
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

float Animator::TransitionWeight(int layer) const {
    if (!IsInTransition(layer)) return 1;
    const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
    // With 125000 of 500000 elapsed this gives 0.25. The division is done in double because a
    // float stops holding every whole microsecond after about 16.8 s.
    return Mathf::Clamp01(static_cast<float>(static_cast<double>(r.elapsedMicros) /
                                             static_cast<double>(r.transitionMicros)));
}

float Animator::GetFloat(std::string_view name) const {
    int p = controller_ ? controller_->FindParameter(AnimationNameHash(name)) : -1;
    // The size test matters between SetController and Awake, when the controller already declares
    // parameters but the values do not exist yet: reads give 0.
    return p >= 0 && static_cast<size_t>(p) < floats_.size() ? floats_[static_cast<size_t>(p)] : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    int p = controller_ ? controller_->FindParameter(AnimationNameHash(name)) : -1;
    // For the same reason a value set before the bind is dropped.
    if (p >= 0 && static_cast<size_t>(p) < floats_.size()) floats_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int p = controller_ ? controller_->FindParameter(AnimationNameHash(name)) : -1;
    return p >= 0 && static_cast<size_t>(p) < bools_.size() && bools_[static_cast<size_t>(p)];
}

void Animator::SetBool(std::string_view name, bool value) {
    int p = controller_ ? controller_->FindParameter(AnimationNameHash(name)) : -1;
    if (p >= 0 && static_cast<size_t>(p) < bools_.size())
        bools_[static_cast<size_t>(p)] = value ? 1 : 0;
}

// ---- Evaluation -----------------------------------------------------------------------

void Animator::SampleState(int layerIndex, const Playing& p, LayerRuntime& r, float weight) {
    const AnimatorState* s = State(layerIndex, p.state);
    // Leaving at weight 0 also keeps the divisor below, cover, above zero.
    if (!s || !s->clip || weight <= 0) return;
    const AnimationClip& clip = *s->clip;
    const float t = clip.SampleTime(p.time);
    const std::vector<int>& bones =
        trackBones_[static_cast<size_t>(layerIndex)][static_cast<size_t>(p.state)];
    const auto& tracks = clip.tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const int b = bones[i];
        if (b < 0) continue;
        const size_t bi = static_cast<size_t>(b);
        const BoneTrack& track = tracks[i];
        if (track.hasPosition()) {
            const Vector3 v = track.SamplePosition(t);
            // A bone the source left at cover 0.75 and the target adds 0.25 to reaches cover 1 and
            // moves a quarter of the way to the target.
            const float cover = r.positionCover[bi] + weight;
            // With no cover yet the buffer still holds an older sample, so the value is replaced,
            // not blended.
            r.position[bi] = r.positionCover[bi] <= 0
                                 ? v
                                 : Vector3::LerpUnclamped(r.position[bi], v, weight / cover);
            r.positionCover[bi] = cover;
        }
        if (track.hasRotation()) {
            const Quaternion q = track.SampleRotation(t);
            const float cover = r.rotationCover[bi] + weight;
            r.rotation[bi] =
                r.rotationCover[bi] <= 0 ? q : Quaternion::Slerp(r.rotation[bi], q, weight / cover);
            r.rotationCover[bi] = cover;
        }
    }
}

void Animator::SampleLayer(int layerIndex, LayerRuntime& r) {
    // Only the covers are cleared. Positions and rotations stay stale, and a cover of 0 marks them
    // as not to be read.
    std::fill(r.positionCover.begin(), r.positionCover.end(), 0.0f);
    std::fill(r.rotationCover.begin(), r.rotationCover.end(), 0.0f);
    if (!r.inTransition) {
        SampleState(layerIndex, r.current, r, 1);
        return;
    }
    if (r.sourceIsSnapshot) {
        r.position = r.snapPosition;
        r.rotation = r.snapRotation;
        r.positionCover = r.snapPositionCover;
        r.rotationCover = r.snapRotationCover;
    } else {
        SampleState(layerIndex, r.source, r, 1);
    }
    // The source keeps 1 - w of each bone it moves; the target adds w on the bones it moves,
    // so what only one side moves fades in or out with it.
    const float w = Mathf::Clamp01(static_cast<float>(static_cast<double>(r.elapsedMicros) /
                                                      static_cast<double>(r.transitionMicros)));
    // At w = 0.25 a source cover of 1 drops to 0.75. This must come before the target is sampled,
    // or the target's share would shrink as well.
    for (float& c : r.positionCover)
        c *= 1 - w;
    for (float& c : r.rotationCover)
        c *= 1 - w;
    SampleState(layerIndex, r.current, r, w);
}

void Animator::Evaluate(int64_t deltaMicros) {
    if (!bound_ || !controller_) return;
    const int bones = skeleton_.size();
    const float dt = static_cast<float>(deltaMicros) * 1e-6f * speed_;
    // The fade follows the animator's speed but not the speeds of its states, so speed 0 holds it
    // too.
    const int64_t fadeMicros = std::llround(static_cast<double>(deltaMicros) * speed_);
    for (size_t li = 0; li < layers_.size(); ++li) {
        LayerRuntime& r = layers_[li];
        const int layerIndex = static_cast<int>(li);
        // Layers just started skip the advance once and are sampled at exactly the time they were
        // given.
        if (!r.fresh) {
            if (const AnimatorState* s = State(layerIndex, r.current.state))
                r.current.time += dt * StateSpeed(*s);
            if (r.inTransition) {
                // A frozen pose has no clock to advance.
                if (!r.sourceIsSnapshot)
                    if (const AnimatorState* s = State(layerIndex, r.source.state))
                        r.source.time += dt * StateSpeed(*s);
                r.elapsedMicros += fadeMicros;
                // The fade ends before this evaluation samples, so its last frame already shows
                // the target alone. A 50000 fade advanced by 16667 ends on the third step, at
                // 50001.
                if (r.elapsedMicros >= r.transitionMicros) {
                    r.inTransition = false;
                    r.source.state = -1;
                }
            }
        }
        r.fresh = false;
        SampleLayer(layerIndex, r);
    }

    // Starting from rest lets bones no layer covers fall back, and keeps partial weights from
    // piling onto the previous frame's result.
    for (int b = 0; b < bones; ++b) {
        const Skeleton::Bone& bone = skeleton_.bone(b);
        posePosition_[static_cast<size_t>(b)] = bone.restPosition;
        poseRotation_[static_cast<size_t>(b)] = bone.restRotation;
    }
    for (const LayerRuntime& r : layers_) {
        // A layer without weight adds nothing here, though its clocks have advanced above.
        if (r.weight <= 0) continue;
        for (size_t b = 0; b < static_cast<size_t>(bones); ++b) {
            if (!r.mask[b]) continue;
            // A layer at weight 0.5 whose fade covers the bone by 0.5 moves it a quarter of the
            // way from what the layers below left. At 1 or more it replaces that result.
            const float pw = r.weight * r.positionCover[b];
            if (pw > 0)
                posePosition_[b] =
                    pw >= 1 ? r.position[b]
                            : Vector3::LerpUnclamped(posePosition_[b], r.position[b], pw);
            const float rw = r.weight * r.rotationCover[b];
            if (rw > 0)
                poseRotation_[b] = rw >= 1 ? r.rotation[b]
                                           : Quaternion::Slerp(poseRotation_[b], r.rotation[b], rw);
        }
    }
    // Bones whose transform is null are passed over; the others get position and rotation in one
    // call, once all layers are blended.
    for (int b = 0; b < bones; ++b)
        if (Transform* t = skeleton_.bone(b).transform.get())
            t->SetLocalPositionAndRotation(posePosition_[static_cast<size_t>(b)],
                                           poseRotation_[static_cast<size_t>(b)]);
}

}  // namespace engine
