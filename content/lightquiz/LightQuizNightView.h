#pragma once
// The light-use quiz's night view: a dark two-lane road under a near-black sky, low ambient
// and a faint moon, and a display car seen from the front three-quarter. The car's lamps
// are objects the dashboard switches: side lights (front position lamps and tail lamps),
// dipped beam (headlamp glass and a short pool of light on the road), high beam (bright
// glass and a long pool), fog lamps (low lamps and a wide, short pool) and each side's amber
// indicators, which follow their dashboard picture's blink.
//
// World frame: the car stands at `kCarPosition` facing +Z, the road runs along Z.

#include <array>

#include "content/lightquiz/IndicatorLamps.h"
#include "content/lightquiz/LightQuizLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace content {

struct LightQuizNightView {
    engine::Camera* camera = nullptr;
    engine::GameObject* light_width = nullptr;
    engine::GameObject* light_near = nullptr;
    engine::GameObject* light_far = nullptr;
    engine::GameObject* light_fog = nullptr;
    IndicatorLamps* left = nullptr;
    IndicatorLamps* right = nullptr;

    // Points of the view that each lamp lights, in world space: where to look for it.
    // The first three stand on the car's front face, where a lit headlamp's glare reaches.
    enum Probe {
        kHeadlampLeft,
        kFogLampLeft,
        kIndicatorRight,  // front right
        kTailLampLeft,
        kIndicatorLeft,  // the left side repeater
        kNearPool,       // on the road, just ahead of the car
        kFarPool,        // on the road, beyond the dipped beam's reach
        kFogPool,        // on the road, wide of the car's track just ahead of it
        kProbeCount
    };
    static constexpr int kFrontFaceProbes = 3;
    std::array<engine::Vector3, kProbeCount> probes{};
};

inline constexpr engine::Vector3 kNightCarPosition{1.9f, 0, 0};

// Builds the view into the scene being built; the camera takes the layout's screen area.
LightQuizNightView BuildLightQuizNightView(const LightQuizLayout& layout, int carModel);

}  // namespace content
