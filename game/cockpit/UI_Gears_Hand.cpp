/*
 * Moves a manual gear lever through a graph of nine knob positions. Shift checks the clutch and
 * the index, MoveTo finds the path and queues the knob's moves as one tween sequence, and EndMove
 * engages the gear and sends ShiftGears when the sequence ends. Until then manualGears and
 * name_default still describe the old gate, while name_target holds the new one. isRuning lets
 * only one move run at a time.
 */
#include "game/cockpit/UI_Gears_Hand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/cockpit/GateButtons.h"
#include "game/cockpit/UI_Power_Manual.h"
#include "game/frame/EventName.h"
#include "game/frame/EventTriggerExt.h"
#include "game/frame/GameInfo.h"

using namespace engine;

namespace {
// Split over the moves of a path, each followed by a pause as long: 0.4 s whatever the path.
constexpr float kTravelSeconds = 0.2f;
constexpr float kClutchLimit = 0.2f;
constexpr int kNodes = 9;
}  // namespace

// Each link is entered from both ends, so a path found backwards is also valid forwards. The
// columns meet only in the middle row, 3 - 4 - 5, which forces the knob through neutral to change
// column.
UI_Gears_Hand::UI_Gears_Hand() {
    graph[0] = {3};
    graph[1] = {4};
    graph[2] = {5};
    graph[3] = {0, 4, 6};
    graph[4] = {1, 3, 5, 7};
    graph[5] = {2, 4, 8};
    graph[6] = {3};
    graph[7] = {4};
    graph[8] = {5};
}

// Gate "1" has no line of its own: it and any unknown name give node 0.
int UI_Gears_Hand::NodeOf(std::string_view gate) {
    if (gate == "2") return 6;
    if (gate == "3") return 1;
    if (gate == "4") return 7;
    if (gate == "5") return 2;
    if (gate == "R") return 8;
    if (gate == "N") return 4;
    return 0;
}

// Gate "N" and any unknown name give N.
CarGears UI_Gears_Hand::GearOf(std::string_view gate) {
    if (gate == "1") return CarGears::One;
    if (gate == "2") return CarGears::Twe;
    if (gate == "3") return CarGears::Three;
    if (gate == "4") return CarGears::Four;
    if (gate == "5") return CarGears::Fire;
    if (gate == "R") return CarGears::R;
    return CarGears::N;
}

void UI_Gears_Hand::Start() {
    manualGears = CarGears::N;
    name_default.assign(1, 'N');  // (a string-literal assignment trips a false GCC 12 warning)
    posList.clear();
    if (Transform* parent = posParent.get()) {
        for (int k = 0; k < parent->childCount(); ++k)
            posList.emplace_back(parent->GetChild(k));
    }
    BindGateButtons(btnParent.get(), gearsName, btnList, this,
                    [this](int j) { OnClickBtn_gears(j); });
}

void UI_Gears_Hand::OnClickBtn_gears(int i) {
    Shift(i, false);
}

void UI_Gears_Hand::OnClickBtn_gearsNoEvent(int i) {
    Shift(i, true);
}

void UI_Gears_Hand::SetOneGears() {
    // manualGears changes only on arrival, so a second call during the first move gets this far,
    // but MoveTo then turns it down.
    if (manualGears == CarGears::N) OnClickBtn_gears(0);
}

void UI_Gears_Hand::Shift(int i, bool withoutEvent) {
    GameInfo* info = GameInfo::Instance();
    // The clutch matters only in Subject 3 outside the tutorial. A value above kClutchLimit sends
    // KeSan_GearsFail and leaves the knob and its picture alone; with no clutch slider set, the
    // shift goes ahead.
    if (!info->isKeEr && info->modes != Mode::Tutorial) {
        UI_Power_Manual* power = uI_Power.get();
        UI_Slider* clutch = power ? power->clutch.get() : nullptr;
        if (clutch && clutch->value > kClutchLimit) {
            EventTriggerExt::TriggerEvent(this, EventKeys::KeSan_GearsFail);
            return;
        }
    }
    if (i < 0 || i >= static_cast<int>(gearsName.size())) return;
    if (static_cast<size_t>(i) < sprList.size())
        if (Image* knob = currentImg.get()) knob->SetSprite(sprList[static_cast<size_t>(i)]);
    // Only a move that starts may swallow its own event.
    if (MoveTo(std::string(gearsName[static_cast<size_t>(i)])) && withoutEvent) noEvent = true;
}

bool UI_Gears_Hand::MoveTo(const std::string& target) {
    // Choosing the gate the knob already stands on starts nothing, so no ShiftGears follows.
    if (target == name_default || isRuning) return false;
    int to = NodeOf(target);
    int from = NodeOf(name_default);
    std::vector<int> path = FindPath(from, to);
    // A move needs two nodes; this also keeps the division below from dividing by zero.
    if (path.size() < 2) return false;
    isRuning = true;
    name_target = target;
    a = std::to_string(to);
    b = std::to_string(from);

    // "1" to "2" is the path 0, 3, 6: two moves of 0.1 s with two pauses of 0.1 s. "1" to "R" is
    // 0, 3, 4, 5, 8: four moves and four pauses of 0.05 s. Both take 0.4 s.
    float d = kTravelSeconds / static_cast<float>(path.size() - 1);
    Sequence move = Sequence::Create();
    Transform* knob = currentImg ? currentImg->transform() : nullptr;
    for (size_t k = 1; k < path.size(); ++k) {
        auto node = static_cast<size_t>(path[k]);
        Transform* place = node < posList.size() ? posList[node].get() : nullptr;
        if (knob && place)
            move.Append(DOMove(knob, place->position(), d).SetEase(Ease::Linear));
        else
            move.AppendInterval(d);
        move.AppendInterval(d);
    }
    move.AppendCallback([this] { EndMove(); });
    move.SetTarget(this);
    return true;
}

void UI_Gears_Hand::EndMove() {
    manualGears = GearOf(name_target);
    // Going to N leaves the handle as it is; only a real gear sets it down.
    if (manualGears != CarGears::N)
        if (UI_Power_Manual* power = uI_Power.get())
            if (UI_Handle* h = power->handle.get()) h->SetDown();
    // The lever is freed and its gate updated before the event is sent, so a listener finds the
    // finished state and can start another move.
    isRuning = false;
    name_default = name_target;
    if (!noEvent)
        EventTriggerExt::TriggerEvent(this, EventKeys::ShiftGears, manualGears);
    else
        noEvent = false;
}

std::vector<int> UI_Gears_Hand::FindPath(int from, int to) const {
    // Searched from the target, then turned round to run from the source.
    std::vector<bool> visited(kNodes, false);
    std::vector<int> path = Search(to, from, visited);
    std::reverse(path.begin(), path.end());
    return path;
}

// Depth-first search that returns the nodes from `node` to `goal`, both included, or nothing from
// a dead end. Marks in visited are never cleared; that is enough because the nine nodes have eight
// links and no loops, so just one route joins two gates. For "3" to "R", FindPath starts at 8 and
// gets 8, 5, 4, 1, which it reverses to 1, 4, 5, 8.
std::vector<int> UI_Gears_Hand::Search(int node, int goal, std::vector<bool>& visited) const {
    if (node == goal) return {node};
    visited[static_cast<size_t>(node)] = true;
    std::vector<int> best;
    auto it = graph.find(node);
    if (it != graph.end()) {
        for (int next : it->second) {
            if (visited[static_cast<size_t>(next)]) continue;
            std::vector<int> found = Search(next, goal, visited);
            if (!found.empty() && (best.empty() || found.size() < best.size()))
                best = std::move(found);
        }
    }
    if (best.empty()) return {};
    // Each level puts its own node in front as the calls return, which builds the path in order
    // from the goal back.
    best.insert(best.begin(), node);
    return best;
}
