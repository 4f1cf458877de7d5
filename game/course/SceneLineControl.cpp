/*
 * Gathers the check areas under five named children into one list per kind and attaches that
 * kind's handler to each area's `actionKeSan`, so the handler is called for any tag that enters.
 */
#include "game/course/SceneLineControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/course/AreaCollider.h"

namespace {
using Handler = void (SceneLineControl::*)(const std::string&, AreaCollider*);
}

void SceneLineControl::Awake() {
    struct Set {
        const char* child;
        std::vector<engine::Ref<AreaCollider>>* list;
        Handler handler;
    };
    // One row ties a child's name to its list and handler; a further kind of line needs a row
    // here.
    const Set sets[] = {
        {"line_bianxian", &areaBounding, &SceneLineControl::BoundingEvent},
        {"line_car", &areaCar, &SceneLineControl::CarEvent},
        {"line_Center", &areaCenter, &SceneLineControl::CenterEvent},
        {"line_people", &areaPeople, &SceneLineControl::PeopleEvent},
        {"line_stop", &areaStop, &SceneLineControl::StopEvent},
    };
    for (const Set& set : sets) {
        // Emptied before the child is looked up, so a missing child leaves an empty list and the
        // other kinds are still set up.
        set.list->clear();
        engine::Transform* holder = transform()->Find(set.child);
        if (!holder) {
            engine::Log::Warning("SceneLineControl {0}: no child {1}", name(), set.child);
            continue;
        }
        for (engine::Transform* strip : holder->children()) {
            auto* area = strip->gameObject()->GetComponent<AreaCollider>();
            if (!area) {
                engine::Log::Warning("SceneLineControl {0}: {1}/{2} has no AreaCollider", name(),
                                     set.child, strip->gameObject()->name());
                // A strip without an area is left out, so positions in the list can differ from
                // the order of the children.
                continue;
            }
            set.list->push_back(area);
            area->actionKeSan.Add(this, set.handler);
        }
    }
}

void SceneLineControl::BoundingEvent(const std::string&, AreaCollider*) {}
void SceneLineControl::CarEvent(const std::string&, AreaCollider*) {}
void SceneLineControl::CenterEvent(const std::string&, AreaCollider*) {}
void SceneLineControl::PeopleEvent(const std::string&, AreaCollider*) {}
void SceneLineControl::StopEvent(const std::string&, AreaCollider*) {}
