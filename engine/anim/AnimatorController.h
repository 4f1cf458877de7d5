#pragma once
// What an animator can play: its clips in the order they were stored, its layers (each with a
// default weight, an optional mask of the bones it may move and its states by name) and its
// float and bool parameters. A state plays one clip (or none: an empty state leaves its
// layer's bones to the layers below) at a speed, optionally scaled by a float parameter. The
// controller is built once and shared read-only; the playing state lives in each Animator.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    uint32_t hash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state
    float speed = 1;
    // A float parameter that multiplies `speed`, or empty.
    std::string speedParameter;
    uint32_t speedParameterHash = 0;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    // The bones this layer may move; empty: every bone.
    std::vector<std::string> mask;
    std::vector<AnimatorState> states;
    int defaultState = 0;  // the state the layer starts in (-1 or no states: none)

    // Index of the state with this name hash, or -1.
    int FindState(uint32_t hash) const;
};

struct AnimatorParameter {
    enum class Type { Float, Bool };
    std::string name;
    uint32_t hash = 0;
    Type type = Type::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

class AnimatorController {
  public:
    // Stores a clip; the clip list keeps this order (a clip stored twice is listed twice).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

    // Appends a layer and returns its index.
    int AddLayer(std::string name, float defaultWeight = 1, std::vector<std::string> mask = {});
    // Adds a state to a layer; a clip not stored yet is stored. Returns the state's index.
    int AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip,
                 float speed = 1);
    // The state of that name (on the layer) the layer starts in.
    void SetDefaultState(int layer, std::string_view state);
    void SetSpeedParameter(int layer, std::string_view state, std::string parameter);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const AnimatorLayer& layer(int index) const { return layers_[static_cast<size_t>(index)]; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }

    void AddFloat(std::string name, float value = 0);
    void AddBool(std::string name, bool value = false);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int FindParameter(uint32_t hash) const;

    // Every bone this controller names (declared bones, clip tracks and masks), once each, in
    // the order first named.
    std::vector<std::string> BoneNames() const;
    // Bones to bind even if no clip moves them, so that the animator puts them back at rest
    // every frame (bones a rig turns must be reset before each solve).
    void DeclareBones(std::vector<std::string> bones) { bones_ = std::move(bones); }

  private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<AnimatorLayer> layers_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::string> bones_;
};

}  // namespace engine
