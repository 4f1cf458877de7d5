/*
 * Holds the glass materials of three lamps and lights them by switching the emission keyword.
 * Awake collects the glasses by object and material name and darkens them. After that the lights'
 * signals drive the head: the View methods set a whole lamp to one phase, and the Falsh methods
 * blink a single glass between phase changes.
 */
#include "game/course/TrafficLight_Obj.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

void Switch(const std::shared_ptr<engine::Material>& glass, bool on) {
    if (!glass) return;
    if (on) {
        glass->EnableKeyword(engine::Material::kEmission);
    } else {
        glass->DisableKeyword(engine::Material::kEmission);
    }
}

// The mark may stand anywhere in the name and its case counts. Without a match the first material
// is returned, so the list must not be empty.
std::shared_ptr<engine::Material> FirstNamed(
    const std::vector<std::shared_ptr<engine::Material>>& materials, std::string_view mark) {
    for (const auto& m : materials) {
        if (m && m->name().find(mark) != std::string::npos) return m;
    }
    return materials.front();
}

}  // namespace

// Reads the keyword itself, so a glass in the dark half of a blink counts as not lit.
bool TrafficLight_Obj::IsLit(const std::shared_ptr<engine::Material>& glass) {
    return glass && glass->IsKeywordEnabled(engine::Material::kEmission);
}

Traffic TrafficLight_Obj::ReadLamp(const char* lampName) const {
    Traffic lamp;
    engine::Transform* lampObject = transform()->Find(lampName);
    engine::Transform* glassObject = lampObject ? lampObject->Find("deng") : nullptr;
    if (!glassObject) {
        engine::Log::Warning("TrafficLight_Obj {0}: no lamp {1}/deng", name(), lampName);
        return lamp;
    }
    auto* renderer = glassObject->gameObject()->GetComponent<engine::Renderer>();
    // An empty list has to stop here, because FirstNamed falls back on the front element.
    if (!renderer || renderer->sharedMaterials().empty()) {
        engine::Log::Warning("TrafficLight_Obj {0}: lamp {1} has no materials", name(), lampName);
        return lamp;
    }
    const auto& materials = renderer->materials();
    lamp.red = FirstNamed(materials, "R");
    lamp.green = FirstNamed(materials, "G");
    lamp.yellow = FirstNamed(materials, "Y");
    return lamp;
}

void TrafficLight_Obj::Awake() {
    traffic_left = ReadLamp("Deng2");
    traffic_middle = ReadLamp("Deng1");
    traffic_right = ReadLamp("Deng");
    // The glasses must have been read before this, as SetLight works on the stored materials.
    SetLight_Left(false, false, false);
    SetLight_Middle(false, false, false);
    SetLight_Right(false, false, false);
}

void TrafficLight_Obj::SetLight(Traffic& lamp, bool green, bool yellow, bool red) {
    // Dark glasses first: a lamp whose model lacks a colour reuses its first glass for it, and
    // that glass must end up lit if any of its colours is.
    if (!green) Switch(lamp.green, false);
    if (!yellow) Switch(lamp.yellow, false);
    if (!red) Switch(lamp.red, false);
    // If yellow fell back on the red glass, a call for red switches that glass off in the yellow
    // step and on again in the red one. Lighting first would leave it dark.
    if (green) Switch(lamp.green, true);
    if (yellow) Switch(lamp.yellow, true);
    if (red) Switch(lamp.red, true);
}

void TrafficLight_Obj::View(Traffic& lamp, int phase) {
    // TrafficLight::kNoLight (-1) ends here, so the lamp keeps what it shows and is not darkened.
    if (phase < 0 || phase > 2) return;
    SetLight(lamp, phase == 0, phase == 1, phase == 2);
}

// Touches one glass and leaves the other two alone, relying on View to have darkened them at the
// phase change. Off in phase 2 therefore makes a red lamp fully dark until the next on.
void TrafficLight_Obj::Falsh(Traffic& lamp, bool on, int phase) {
    switch (phase) {
        case 0:
            Switch(lamp.green, on);
            break;
        case 1:
            Switch(lamp.yellow, on);
            break;
        case 2:
            Switch(lamp.red, on);
            break;
        default:
            break;
    }
}

void TrafficLight_Obj::View_Left(int phase) {
    View(traffic_left, phase);
}
void TrafficLight_Obj::View_Middle(int phase) {
    View(traffic_middle, phase);
}
void TrafficLight_Obj::View_Right(int phase) {
    View(traffic_right, phase);
}
void TrafficLight_Obj::Falsh_Left(bool on, int phase) {
    Falsh(traffic_left, on, phase);
}
void TrafficLight_Obj::Falsh_Middle(bool on, int phase) {
    Falsh(traffic_middle, on, phase);
}
void TrafficLight_Obj::Falsh_Right(bool on, int phase) {
    Falsh(traffic_right, on, phase);
}
void TrafficLight_Obj::SetLight_Left(bool green, bool yellow, bool red) {
    SetLight(traffic_left, green, yellow, red);
}
void TrafficLight_Obj::SetLight_Middle(bool green, bool yellow, bool red) {
    SetLight(traffic_middle, green, yellow, red);
}
void TrafficLight_Obj::SetLight_Right(bool green, bool yellow, bool red) {
    SetLight(traffic_right, green, yellow, red);
}
