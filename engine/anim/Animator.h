#pragma once
// Plays an AnimatorController on the bones under its object. Each layer is in one state at a
// time and may be cross-fading into another; every frame, in the animation phase (after the
// tweens, before LateUpdate), the animator advances its layers by the scaled frame time, puts
// every bone back at its rest pose and lays the layers over it in order, each by its weight
// and only on the bones of its mask and of its clips. A Play or CrossFade made during the
// frame shows in that frame's phase, at exactly the time asked for.
//
// Normalized times run over a clip's length: for a clip that does not loop they are clamped
// to 0..1, for one that loops they wrap. A cross-fade's transition is a share of the length of
// the clip it goes to. Unknown states are logged once each and ignored. The animator knows
// nothing of rigs: constraints solve after it on the pose it wrote.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
  public:
    Animator() { SkipFrameCalls(); }

    struct StateInfo {
        uint32_t hash = 0;  // 0 when the layer has no state
        float normalizedTime = 0;
        float length = 0;  // seconds; 0 for an empty state
        bool loop = false;
    };

    // Binds the controller's bones under this object (at once when awake, else at Awake) and
    // puts every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    const Skeleton& skeleton() const { return skeleton_; }

    // Multiplies the pace of every layer; 0 holds the pose.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Goes to the state at once at `normalizedTime`. Layer -1: the first layer that has it.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0) {
        Go(AnimationNameHash(state), state, layer, normalizedTime);
    }
    void Play(uint32_t stateHash, int layer, float normalizedTime) {
        Go(stateHash, {}, layer, normalizedTime);
    }
    // Blends from what the layer shows now into the state over `normalizedTransition` × the
    // state's clip length, the state starting at `normalizedTimeOffset`.
    void CrossFade(std::string_view state, float normalizedTransition, int layer = -1,
                   float normalizedTimeOffset = 0) {
        Fade(AnimationNameHash(state), state, normalizedTransition, layer, normalizedTimeOffset);
    }
    void CrossFade(uint32_t stateHash, float normalizedTransition, int layer,
                   float normalizedTimeOffset) {
        Fade(stateHash, {}, normalizedTransition, layer, normalizedTimeOffset);
    }
    bool HasState(int layer, uint32_t stateHash) const;

    StateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Weight of the state being faded in, 0..1 (1 when not in transition).
    float TransitionWeight(int layer) const;

    // Parameters the controller declares; unknown names read 0 / false and are not stored.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);

    // Engine side: advances by `deltaMicros` of scaled time and writes the bones.
    void Evaluate(int64_t deltaMicros);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // What one side of a layer plays: a state of the layer, or a frozen pose.
    struct Playing {
        int state = -1;
        float time = 0;  // seconds since the state started
    };
    struct LayerRuntime {
        float weight = 1;
        Playing current;
        Playing source;
        bool sourceIsSnapshot = false;
        bool inTransition = false;
        int64_t transitionMicros = 0;  // whole microseconds, so a fade ends on its frame
        int64_t elapsedMicros = 0;
        bool fresh = false;      // set by Play/CrossFade: shown as asked in the next evaluation
        std::vector<char> mask;  // per bone
        // The layer's last output, and the frozen pose an interrupted cross-fade starts from.
        std::vector<Vector3> position, snapPosition;
        std::vector<Quaternion> rotation, snapRotation;
        std::vector<float> positionCover, rotationCover, snapPositionCover, snapRotationCover;
    };

    void Bind();
    int ResolveLayer(uint32_t stateHash, int layer) const;
    const AnimatorState* State(int layer, int state) const;
    float StateSpeed(const AnimatorState& s) const;
    float StartTime(const AnimatorState& s, float normalized) const;
    void Go(uint32_t stateHash, std::string_view name, int layer, float normalizedTime);
    void Fade(uint32_t stateHash, std::string_view name, float normalizedTransition, int layer,
              float normalizedTimeOffset);
    void ReportMissing(uint32_t stateHash, std::string_view name, int layer);
    void SampleLayer(int layerIndex, LayerRuntime& r);
    // Adds a state's clip to the layer output with `weight`: each bone it moves gains that
    // much cover and moves towards the clip by its share of the cover.
    void SampleState(int layerIndex, const Playing& p, LayerRuntime& r, float weight);

    std::shared_ptr<const AnimatorController> controller_;
    Skeleton skeleton_;
    // Per layer and state: the bone index of each track of the state's clip (-1: not bound).
    std::vector<std::vector<std::vector<int>>> trackBones_;
    std::vector<LayerRuntime> layers_;
    std::vector<float> floats_;
    std::vector<char> bools_;
    std::vector<Vector3> posePosition_;
    std::vector<Quaternion> poseRotation_;
    std::vector<uint32_t> reported_;
    float speed_ = 1;
    bool bound_ = false;
    bool registered_ = false;
};

}  // namespace engine
