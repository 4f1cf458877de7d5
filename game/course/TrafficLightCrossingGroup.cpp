/*
 * Starts the lamps of one junction from a table of steps, each naming an approach, a lamp and an
 * offset into the cycle. The fixed-step time is read once and handed to every lamp, so the offsets
 * alone set them apart. After that each lamp's own clock runs its phases.
 */
#include "game/course/TrafficLightCrossingGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/course/TrafficLight.h"
#include "game/course/TrafficLightGroup.h"

namespace {

enum class Approach { Up, Down, Left, Right };
enum class Lamp { Left, Center, Right };

struct PlanStep {
    Approach approach;
    Lamp lamp;
    // Seconds of the cycle already gone at the start, not a delay before green. In the 80 s
    // crossing cycle, 20 is just past green and yellow and leaves 60 s of red, while 60 leaves 20
    // s, so the larger wait turns green sooner.
    int wait;
};

// In start order.
constexpr PlanStep kCrossingPlan[] = {
    {Approach::Up, Lamp::Center, 0},     {Approach::Up, Lamp::Right, 0},
    {Approach::Down, Lamp::Center, 0},   {Approach::Down, Lamp::Right, 0},
    {Approach::Up, Lamp::Left, 20},      {Approach::Down, Lamp::Left, 20},
    {Approach::Left, Lamp::Center, 40},  {Approach::Left, Lamp::Right, 40},
    {Approach::Right, Lamp::Center, 40}, {Approach::Right, Lamp::Right, 40},
    {Approach::Left, Lamp::Left, 60},    {Approach::Right, Lamp::Left, 60},
};

constexpr PlanStep kThreeWayPlan[] = {
    {Approach::Up, Lamp::Center, 0},   {Approach::Up, Lamp::Right, 0},
    {Approach::Down, Lamp::Center, 0}, {Approach::Down, Lamp::Right, 0},
    {Approach::Left, Lamp::Left, 20},  {Approach::Left, Lamp::Center, 20},
    {Approach::Left, Lamp::Right, 20}, {Approach::Down, Lamp::Left, 40},
    {Approach::Up, Lamp::Left, 40},
};

// The approach creates its lamps in Awake, so the result is null until that has run.
TrafficLight* LampOf(TrafficLightGroup* group, Lamp lamp) {
    switch (lamp) {
        case Lamp::Left:
            return group->left;
        case Lamp::Center:
            return group->center;
        case Lamp::Right:
            return group->right;
    }
    return nullptr;
}

}  // namespace

void TrafficLightCrossingGroup::Start() {
    StartPlan(engine::Time::fixedTime());
}

void TrafficLightCrossingGroup::StartPlan(float startT) {
    // Red has to cover the slots of the other movements, each 17 + 3 = 20 s: three of them at a
    // crossing, two at a three-way junction.
    const int redT = isCrossing ? kCrossingRedT : kThreeWayRedT;
    // Generic because the two plans are arrays of different lengths and so of different types.
    auto run = [&](const auto& plan) {
        for (const PlanStep& step : plan) {
            TrafficLightGroup* group = nullptr;
            switch (step.approach) {
                case Approach::Up:
                    group = up.get();
                    break;
                case Approach::Down:
                    group = down.get();
                    break;
                case Approach::Left:
                    group = left.get();
                    break;
                case Approach::Right:
                    group = right.get();
                    break;
            }
            if (!group) continue;
            TrafficLight* light = LampOf(group, step.lamp);
            if (!light) {
                engine::Log::Warning("TrafficLightCrossingGroup {0}: approach {1} has no lights",
                                     name(), group->name());
                continue;
            }
            light->StartLight_New(startT, kGreenT, kYellowT, redT, step.wait);
        }
    };
    if (isCrossing) {
        run(kCrossingPlan);
    } else {
        run(kThreeWayPlan);
    }
}
