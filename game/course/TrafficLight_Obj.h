#pragma once
// A 3D signal head with three lamps: "Deng2" the left-turn arrow, "Deng1" the straight-ahead
// light and "Deng" the right-turn arrow, each with a child "deng" whose mesh carries the lamp's
// three glass materials. A glass is lit while its "_EMISSION" keyword is on. The head works on
// its renderers' own material copies, so heads sharing materials light independently.
//
// The head darkens all lamps at creation; the junction's plan lights the starting phases when
// it is first enabled, so the starting phase always shows.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// The three glasses of one lamp; a null glass (lamp missing in the model) is left alone.
struct Traffic {
    std::shared_ptr<engine::Material> red;
    std::shared_ptr<engine::Material> green;
    std::shared_ptr<engine::Material> yellow;
};

class TrafficLight_Obj final : public engine::Component {
  public:
    TrafficLight_Obj() { SkipFrameCalls(); }

    Traffic traffic_left;
    Traffic traffic_middle;
    Traffic traffic_right;

    void Awake() override;

    // Light exactly the glass of `phase` (0 green, 1 yellow, 2 red; other values change
    // nothing).
    void View_Left(int phase);
    void View_Middle(int phase);
    void View_Right(int phase);
    // Switch the glass of `phase` on or off.
    void Falsh_Left(bool on, int phase);
    void Falsh_Middle(bool on, int phase);
    void Falsh_Right(bool on, int phase);
    void SetLight_Left(bool green, bool yellow, bool red);
    void SetLight_Middle(bool green, bool yellow, bool red);
    void SetLight_Right(bool green, bool yellow, bool red);

    // Whether a glass is lit (false for a missing one).
    static bool IsLit(const std::shared_ptr<engine::Material>& glass);

  private:
    // Takes the glasses of one lamp object's "deng" mesh; logs and leaves them empty when the
    // lamp, its mesh or its materials are missing.
    Traffic ReadLamp(const char* lampName) const;
    static void View(Traffic& lamp, int phase);
    static void Falsh(Traffic& lamp, bool on, int phase);
    static void SetLight(Traffic& lamp, bool green, bool yellow, bool red);
};
