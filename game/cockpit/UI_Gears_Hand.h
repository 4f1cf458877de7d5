#pragma once
// The manual car's H-pattern lever. A tap moves the knob along the gates of a real gearbox
// (through the neutral lane) in 0.4 s, then engages the gear ("ShiftGears"). In Subject 3 the
// lever refuses to move while the clutch is up.
//
// Gate grid, node = row x 3 + column:
//   row 0   "1" 0   "3" 1   "5" 2
//   row 1       3   "N" 4       5     (the neutral lane)
//   row 2   "2" 6   "4" 7   "R" 8

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "game/vehicle/CarGears.h"

class UI_Power_Manual;

class UI_Gears_Hand : public engine::Component {
  public:
    UI_Gears_Hand();

    // The gear engaged last.
    CarGears manualGears = CarGears::N;
    engine::Ref<UI_Power_Manual> uI_Power;
    // Holder of the nine knob positions, in node order.
    engine::Ref<engine::Transform> posParent;
    // The knob.
    engine::Ref<engine::Image> currentImg;
    // Holder of the seven gate buttons (gate index 0..6: "1" .. "5", "R", "N").
    engine::Ref<engine::Transform> btnParent;
    std::vector<engine::Ref<engine::Button>> btnList;
    // Knob picture per gate index.
    std::vector<std::shared_ptr<engine::Sprite>> sprList;
    // The gate the knob stands on, and the gate of the move under way.
    std::string name_default = "N";
    std::string name_target;
    // Node numbers of the last target and source gates, as text.
    std::string a;
    std::string b;
    bool isRuning = false;

    void Start() override;

    // The tap on gate button i; also called by item scripts (0 for first gear).
    void OnClickBtn_gears(int i);
    // The same move without the closing "ShiftGears".
    void OnClickBtn_gearsNoEvent(int i);
    // The first accelerator press in Subject 2: first gear when in N.
    void SetOneGears();

    static int NodeOf(std::string_view gate);
    static CarGears GearOf(std::string_view gate);

  private:
    void Shift(int i, bool withoutEvent);
    // Starts the knob's move to `target`; false when none starts.
    bool MoveTo(const std::string& target);
    // The path of nodes from `from` to `to` along the gate graph, empty when there is none.
    std::vector<int> FindPath(int from, int to) const;
    std::vector<int> Search(int node, int goal, std::vector<bool>& visited) const;
    void EndMove();

    std::vector<engine::Ref<engine::Transform>> posList;
    static constexpr std::array<std::string_view, 7> gearsName{"1", "2", "3", "4", "5", "R", "N"};
    std::map<int, std::vector<int>> graph;
    bool noEvent = false;
};
