/*
 * Builds the description an animator plays from and answers lookups in it. Layers, states and
 * parameters are appended to lists and addressed by index, and nothing here removes or reorders
 * them, so an index once returned stays good. Names are hashed when added and lookups compare
 * hashes alone, taking the first match or giving -1. A layer has to exist before its states are
 * added, and a state before it is made the default or given a speed parameter.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

int AnimatorLayer::FindState(uint32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    // Nulls are dropped here and in AddState, so BoneNames can follow each stored pointer without
    // a test.
    if (clip) clips_.push_back(std::move(clip));
}

int AnimatorController::AddLayer(std::string name, float defaultWeight,
                                 std::vector<std::string> mask) {
    AnimatorLayer l;
    l.name = std::move(name);
    l.defaultWeight = defaultWeight;
    l.mask = std::move(mask);
    layers_.push_back(std::move(l));
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(int layer, std::string name,
                                 std::shared_ptr<const AnimationClip> clip, float speed) {
    if (layer < 0 || layer >= layerCount()) return -1;
    // Compared by pointer, not by name: two clip objects with one name are both stored.
    if (clip && std::find(clips_.begin(), clips_.end(), clip) == clips_.end())
        clips_.push_back(clip);
    AnimatorState s;
    // The hash has to be taken before the name is moved away.
    s.hash = AnimationNameHash(name);
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.speed = speed;
    auto& states = layers_[static_cast<size_t>(layer)].states;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, std::string_view state) {
    if (layer < 0 || layer >= layerCount()) return;
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    // An unknown name stores -1, so the layer then starts with no state instead of keeping its
    // earlier default.
    l.defaultState = l.FindState(AnimationNameHash(state));
}

void AnimatorController::SetSpeedParameter(int layer, std::string_view state,
                                           std::string parameter) {
    if (layer < 0 || layer >= layerCount()) return;
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    int i = l.FindState(AnimationNameHash(state));
    if (i < 0) return;
    AnimatorState& st = l.states[static_cast<size_t>(i)];
    // The parameter need not be declared yet, because the hash is only looked up when an animator
    // plays the state.
    st.speedParameterHash = AnimationNameHash(parameter);
    st.speedParameter = std::move(parameter);
}

void AnimatorController::AddFloat(std::string name, float value) {
    AnimatorParameter p;
    p.hash = AnimationNameHash(name);
    p.name = std::move(name);
    p.type = AnimatorParameter::Type::Float;
    p.defaultFloat = value;
    parameters_.push_back(std::move(p));
}

// Bools share one list, and so one run of indices, with the floats.
void AnimatorController::AddBool(std::string name, bool value) {
    AnimatorParameter p;
    p.hash = AnimationNameHash(name);
    p.name = std::move(name);
    p.type = AnimatorParameter::Type::Bool;
    p.defaultBool = value;
    parameters_.push_back(std::move(p));
}

int AnimatorController::FindParameter(uint32_t hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimatorController::BoneNames() const {
    std::vector<std::string> out;
    auto add = [&out](const std::string& name) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    for (const std::string& b : bones_)
        add(b);
    // Stored clips count even if no state plays them. With hip declared, a clip moving spine and
    // hip, and a mask naming arm, the result is hip, spine, arm.
    for (const auto& clip : clips_)
        for (const BoneTrack& t : clip->tracks())
            add(t.bone);
    for (const AnimatorLayer& l : layers_)
        for (const std::string& b : l.mask)
            add(b);
    return out;
}

}  // namespace engine
