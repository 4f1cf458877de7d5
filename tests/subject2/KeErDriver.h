#pragma once
// A scripted learner for the Subject 2 drives: it works the real cockpit widgets (taps on the
// gear gates, the hand brake and the signal buttons, the clutch or automatic brake slider, a
// held brake button, the steering wheel's timed turns) and steers along a planned path of the
// rear axle with a pure-pursuit rule, forwards or backwards. Paths are laid in an item's own
// frame (x right, z ahead, mirrored on the right course) from straights and arcs.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "KeErExamKit.h"
#include "game/cockpit/UI_Button.h"
#include "game/cockpit/UI_Gears_Auto.h"
#include "game/cockpit/UI_Gears_Hand.h"
#include "game/cockpit/UI_Handle.h"
#include "game/cockpit/UI_Power_Auto.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/cockpit/UI_Slider.h"
#include "game/cockpit/UI_SteeringWheel.h"
#include "game/vehicle/CarController.h"

namespace keertest {

// A path of the rear axle's middle on the ground (world x, z), dense.
struct Path {
    std::vector<Vector3> pts;

    // Laid in `frame`, from local (x, z) facing the local heading.
    struct Pen {
        const content::CourseFrame& frame;
        Path& path;
        float x, z, heading;  // local; heading in degrees, clockwise from +z
        static constexpr float kStep = 0.05f;
        void Put() { path.pts.push_back(frame.Point(x, z)); }
        Pen& Straight(float length) {
            const float a = heading * Mathf::Deg2Rad;
            const int n = std::max(1, static_cast<int>(length / kStep));
            for (int i = 1; i <= n; ++i) {
                const float s = length * static_cast<float>(i) / static_cast<float>(n);
                path.pts.push_back(frame.Point(x + std::sin(a) * s, z + std::cos(a) * s));
            }
            x += std::sin(a) * length, z += std::cos(a) * length;
            return *this;
        }
        // An arc of `radius` turning `degrees` to the right (negative: to the left).
        Pen& Turn(float radius, float degrees) {
            const float side = degrees > 0 ? 1.0f : -1.0f;
            const float a = heading * Mathf::Deg2Rad;
            // The centre lies to the turning side.
            const float cx = x + side * std::cos(a) * radius, cz = z - side * std::sin(a) * radius;
            const int n =
                std::max(2, static_cast<int>(std::fabs(degrees) * Mathf::Deg2Rad * radius / kStep));
            for (int i = 1; i <= n; ++i) {
                const float h =
                    (heading + degrees * static_cast<float>(i) / static_cast<float>(n)) *
                    Mathf::Deg2Rad;
                const float px = cx - side * std::cos(h) * radius,
                            pz = cz + side * std::sin(h) * radius;
                path.pts.push_back(frame.Point(px, pz));
            }
            heading += degrees;
            const float h = heading * Mathf::Deg2Rad;
            x = cx - side * std::cos(h) * radius, z = cz + side * std::sin(h) * radius;
            return *this;
        }
    };
};

struct RoutineHost : Component {};

class KeErDriver {
  public:
    explicit KeErDriver(KeErExamRig& rig) : rig_(rig) {
        host_ = GameObject::Create("ScriptedLearner")->AddComponent<RoutineHost>();
        UI_Panel_Control* hud = rig.Hud();
        wheel_ = hud->uI_SteeringWheel.get();
        manual_ = hud->uI_Power_Manual.get();
        auto_ = hud->uI_Power_Auto.get();
        isC1_ = rig.Info().isC1;
    }

    CarController* Car() const { return rig_.Car(); }
    bool manual() const { return isC1_; }
    void Frames(int n) { rig_.rt.RunFrames(n); }
    // Game seconds; none pass once a result has frozen play.
    void Seconds(double s) {
        if (Time::timeScale() > 0) rig_.rt.RunFor(s);
    }
    float Speed() const { return Car()->speed; }
    Vector3 Rear() const {
        Transform* t = Car()->transform();
        return t->position() - t->forward() * (Car()->wheelBase * 0.5f);
    }
    // How long the ride has taken, in scaled seconds.
    float elapsed() const { return Time::time(); }

    void Tap(int finger, Component* c) {
        rig_.input->TouchDown(finger, drivescenetest::DriveSceneRig::Centre(c));
        rig_.rt.Step();
        rig_.input->TouchUp(finger);
        rig_.rt.Step();
    }
    // Taps the gate (or automatic position) and waits until the gear is in.
    void Gear(CarGears g) {
        if (Car()->gears == g) return;
        Transform* buttons =
            isC1_ ? manual_->garsHand->btnParent.get() : auto_->garsAuto->btnParent.get();
        Tap(1, buttons->Find(GateName(g)));
        for (int i = 0; i < 100 && Car()->gears != g; ++i)
            rig_.rt.Step();
        if (Time::timeScale() > 0) {
            EXPECT_EQ(Car()->gears, g);
        }
    }
    // Applies or releases the hand brake with the lever.
    void HandBrake(bool apply) {
        UI_Handle* h = (isC1_ ? manual_->handle : auto_->handle).get();
        if (Car()->Handle_Flag == !apply) return;
        Tap(2, h);
    }
    // The clutch (manual) or the automatic brake slider, 1 up.
    void Pedal(float value) {
        UI_Slider* s = (isC1_ ? manual_->clutch : auto_->stop).get();
        s->slider->SetValue(value);
        rig_.rt.Step();
    }
    // The manual car's brake button, held until released.
    void BrakeDown() {
        if (isC1_) {
            rig_.input->TouchDown(4, drivescenetest::DriveSceneRig::Centre(manual_->stop.get()));
        } else {
            auto_->stop->slider->SetValue(0);
        }
        rig_.rt.Step();
    }
    void BrakeUp() {
        if (isC1_) rig_.input->TouchUp(4);
        rig_.rt.Step();
    }
    // Lets go of the brake and lets the clutch (which the brake button steps down) up again.
    void Resume(float pedal = 1.0f) {
        BrakeUp();
        Pedal(pedal);
    }
    // Stops the car and holds it with the brake until it stands.
    void StopWithBrake() {
        BrakeDown();
        WaitStanding();
    }
    // Until the car stands: a braked wheel reads 0 at once, so the body's own travel counts.
    void WaitStanding() {
        int still = 0;
        for (int i = 0; i < 300 && still < 3 && Time::timeScale() > 0; ++i) {
            rig_.rt.Step();
            still = Speed() == 0 && Car()->distance < 1e-4f ? still + 1 : 0;
        }
    }
    // -1 left, 0 off, 1 right, with the stalk's buttons.
    void Signal(int s) {
        Tap(5, (s < 0 ? wheel_->btn_left : s > 0 ? wheel_->btn_right : wheel_->btn_off).get());
    }
    // Turns the steering wheel to `angle` (degrees at the wheel) over `seconds`.
    void Wheel(float angle, float seconds) {
        TurnWheel(angle, seconds);
        Seconds(std::max(seconds, 0.02f) + 0.02);
    }
    // Moves off: manual in `g` with the clutch let up; automatic in D or R with the brake
    // slider let up. The hand brake is released.
    void Go(CarGears g, float pedal = 1.0f) {
        if (isC1_) {
            Pedal(0);
            Gear(g);
        } else {
            Gear(g == CarGears::R ? CarGears::R : CarGears::D);
        }
        HandBrake(false);
        BrakeUp();
        Pedal(pedal);
    }

    // Steers along `path` in `dir` (+1 forwards, -1 backwards) until `done` says so or the path
    // runs out, and returns with the car still moving (the caller stops it).
    void Follow(const Path& path, int dir, const std::function<bool()>& done = nullptr,
                double limit = 400) {
        size_t at = 0;
        const double end = Time::time() + limit;
        while (Time::time() < end && Time::timeScale() > 0) {
            if (done && done()) return;
            const Vector3 rear = Rear();
            // The nearest point, looking ahead from the last one.
            float best = 1e9f;
            for (size_t i = at; i < std::min(path.pts.size(), at + 200); ++i) {
                const float d = Flat(path.pts[i] - rear).magnitude();
                if (d < best) best = d, at = i;
            }
            if (at + 1 >= path.pts.size()) return;
            size_t target = at;
            while (target + 1 < path.pts.size() &&
                   Flat(path.pts[target] - rear).magnitude() < lookahead)
                ++target;
            Steer(path.pts[target], dir);
            if (trace && (++traceN % 50) == 0)
                std::printf("  rear %.2f %.2f tgt %.2f %.2f heading %.1f wheel %.0f speed %.2f\n",
                            rear.x, rear.z, path.pts[target].x, path.pts[target].z,
                            Car()->transform()->eulerAngles().y, wheel_->angle, Speed());
            rig_.rt.Step();
        }
        if (Time::timeScale() > 0) ADD_FAILURE() << "the drive took too long";
    }
    // Along the path until the rear axle is within `left` metres of its end.
    void FollowToEnd(const Path& path, int dir, float left = 0.05f) {
        const Vector3 last = path.pts.back();
        Follow(path, dir, [&] { return Flat(last - Rear()).magnitude() <= left; });
    }

    bool trace = false;
    int traceN = 0;
    float lookahead = 1.5f;
    // Degrees of wheel a learner turns per second at most.
    float wheelRate = 720;

  private:
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
    std::string GateName(CarGears g) const {
        if (!isC1_) {
            switch (g) {
                case CarGears::P:
                    return "0_P";
                case CarGears::R:
                    return "1_R";
                case CarGears::D:
                    return "3_D";
                default:
                    return "2_N";
            }
        }
        switch (g) {
            case CarGears::One:
                return "0_1";
            case CarGears::Twe:
                return "1_2";
            case CarGears::Three:
                return "2_3";
            case CarGears::Four:
                return "3_4";
            case CarGears::Fire:
                return "4_5";
            case CarGears::R:
                return "5_R";
            default:
                return "6_N";
        }
    }
    void TurnWheel(float angle, float seconds) {
        host_->StopCoroutine(turning_);
        turning_ = host_->StartCoroutine(wheel_->MoveAngleIE(angle, seconds));
    }

    void Steer(Vector3 target, int dir) {
        Transform* t = Car()->transform();
        Vector3 travel = Flat(t->forward()) * static_cast<float>(dir);
        travel = travel.normalized();
        const Vector3 to = Flat(target - Rear());
        const float ld = std::max(to.magnitude(), 0.1f);
        // Signed angle from the travel direction to the target, clockwise seen from above.
        const float cross = travel.z * to.x - travel.x * to.z;
        const float sinA = cross / ld;
        const float curvature = 2 * sinA / ld;
        float delta = std::atan(Car()->wheelBase * curvature) * Mathf::Rad2Deg;
        if (dir < 0) delta = -delta;
        float angle = std::clamp(delta * Car()->ratio, -wheel_->limitAngle, wheel_->limitAngle);
        const float step = wheelRate * Time::deltaTime();
        angle = std::clamp(angle, wheel_->angle - step, wheel_->angle + step);
        TurnWheel(angle, 0);
    }

    KeErExamRig& rig_;
    RoutineHost* host_ = nullptr;
    UI_SteeringWheel* wheel_ = nullptr;
    UI_Power_Manual* manual_ = nullptr;
    UI_Power_Auto* auto_ = nullptr;
    bool isC1_ = true;
    RoutineHandle turning_;
};

}  // namespace keertest
