/*
 * Builds the test car scene: a car with an input and a movement component, a box, and two dials
 * whose needles are handed to the movement component. The stage has to come first because the
 * dials are children of its canvas, and the car before the components that go on its root. The
 * movement component then holds the state, and the readout callback only reads it, turning its
 * enum values into words with the two name functions.
 */
#include <string>

#include "content/scenes/DevRigScenes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle/TestCar/CarInputController.h"
#include "game/vehicle/TestCar/MoveCtrl.h"

using namespace engine;

namespace content {

namespace {

constexpr Vector2 kReadoutSize{720, 190};
// It turns on the spot as a car on a circle of this radius would, metres.
constexpr float kTurnRadius = 5;
constexpr float kDialSize = 170;
constexpr Vector2 kNeedleSize{8, 72};
constexpr float kDialGap = 30;
constexpr float kCaptionHeight = 34;
constexpr int kCaptionSize = 24;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new state. A value outside the enum falls through to "?", which keeps the result a valid string
// for the %s in the readout.
const char* StateName(TestCar::MoveState s) {
    switch (s) {
        case TestCar::MoveState::Stop:
            return "Stop";
        case TestCar::MoveState::LowSpeedMove:
            return "LowSpeedMove";
        case TestCar::MoveState::GasMove:
            return "GasMove";
        case TestCar::MoveState::BrakeMove:
            return "BrakeMove";
        case TestCar::MoveState::EmptyMove:
            return "EmptyMove";
    }
    return "?";
}

const char* HeadingName(TestCar::MoveDirType d) {
    switch (d) {
        case TestCar::MoveDirType::TurnLeft:
            return "left";
        case TestCar::MoveDirType::Forward:
            return "straight";
        case TestCar::MoveDirType::TurnRight:
            return "right";
    }
    return "?";
}

// A dial at the bottom left of the canvas, `index` places from the corner, with its needle
// turning about the dial's centre and its caption above it.
Transform* Dial(const std::string& name, const char* caption, RectTransform* canvas, int index) {
    GameObject* dial = GameObject::CreateWith<RectTransform>(name, canvas);
    auto* r = dial->transformAs<RectTransform>();
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({kDialSize, kDialSize});
    // Each place is one dial plus one gap wide, 200 units: index 0 starts at x 30 and index 1 at
    // 30 + 1 * 200 = 230, leaving 30 units between the first dial's right edge at 200 and the
    // second.
    r->SetAnchoredPosition(
        {kDialGap + static_cast<float>(index) * (kDialSize + kDialGap), kDialGap});
    auto* face = dial->AddComponent<Image>();
    face->SetColor(Color{0.08f, 0.08f, 0.1f, 0.85f});
    face->SetRaycastTarget(false);

    GameObject* label = GameObject::CreateWith<RectTransform>("Caption", r);
    auto* lr = label->transformAs<RectTransform>();
    // The anchors span the dial's top edge, so a width delta of 0 makes the caption as wide as the
    // dial. With the pivot on its bottom edge, the offset of 4 leaves a small gap above the face.
    lr->SetAnchors({0, 1}, {1, 1});
    lr->SetPivot({0.5f, 0});
    lr->SetSizeDelta({0, kCaptionHeight});
    lr->SetAnchoredPosition({0, 4});
    auto* text = label->AddComponent<Text>();
    text->SetText(caption);
    text->SetFontSize(kCaptionSize);
    text->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
    text->SetAlignment(TextAnchor::LowerCenter);
    text->SetRaycastTarget(false);

    GameObject* needle = GameObject::CreateWith<RectTransform>("Needle", r);
    auto* n = needle->transformAs<RectTransform>();
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the middle of the needle's bottom end, and it sits on the dial's centre, so a
    // rotation swings the tip round that centre. At 72 long the needle stays inside the face,
    // whose half width is 85.
    n->SetPivot({0.5f, 0});
    n->SetSizeDelta(kNeedleSize);
    n->SetAnchoredPosition({0, 0});
    auto* ink = needle->AddComponent<Image>();
    ink->SetColor(Color{1, 0.45f, 0.2f, 1});
    ink->SetRaycastTarget(false);
    // The caller gets the needle and not the dial, since the needle is the part that has to turn.
    return n;
}

}  // namespace

DevTestCarScene BuildDevTestCar() {
    DevTestCarScene scene;
    scene.stage = BuildDevRigStage(kReadoutSize);
    scene.car = BuildDevRigCar(false);
    scene.box = BuildDevRigBox();
    ConstructionBatch batch;
    GameObject* root = scene.car.root;
    scene.input = root->AddComponent<TestCar::CarInputController>();
    auto* move = root->AddComponent<TestCar::MoveCtrl>();
    // The first two models are the front pair. They also appear in wheelPoints below, so the same
    // transforms are reached through both lists.
    move->forwardWheels = {scene.car.models[0], scene.car.models[1]};
    // Both lists are filled in one loop so that entry i of wheels and entry i of wheelPoints
    // belong to the same wheel.
    for (size_t i = 0; i < 4; ++i) {
        move->wheels.push_back(scene.car.spins[i]);
        move->wheelPoints.push_back(scene.car.models[i]);
    }
    move->zhiZhenSpeed = Dial("SpeedDial", "speed", scene.stage.canvas, 0);
    move->zhiZhen1 = Dial("SecondDial", "second", scene.stage.canvas, 1);
    move->curCarMoveRadius = kTurnRadius;
    scene.move = move;

    // The callback is kept by the readout after this function returns, so it goes through a Ref
    // and stops printing when the component is gone.
    Ref<TestCar::MoveCtrl> rig = move;
    scene.stage.readout->fill = [rig](std::string& out) {
        if (!rig) return;
        const TestCar::MoveCtrl& m = *rig;
        DevReadout::Append(out, "Test car: W gas, S brake, 1-3 gears, arrows or A/D steer\n");
        DevReadout::Append(out, "state %s   gear %d   speed %.3f\n", StateName(m.curMoveState),
                           m.curDangWei, m.speed);
        // Stays 0 when the list is empty or its first wheel no longer exists, so the line below
        // can be printed either way. Only the first front wheel is read.
        float wheel = 0;
        if (!m.forwardWheels.empty() && m.forwardWheels.front())
            wheel = m.forwardWheels.front()->localEulerAngles().y;
        DevReadout::Append(out, "front wheels %.1f°   heading %s   car yaw %.1f°\n", wheel,
                           HeadingName(m.moveDirType), m.transform()->eulerAngles().y);
        DevReadout::Append(out, "blocked ahead: %s\n", m.Blocked() ? "yes" : "no");
    };
    return scene;
}

}  // namespace content
