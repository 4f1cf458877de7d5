/*
 * Builds a column of step buttons and keeps scroll position and highlight in agreement. SetRectMsg
 * computes a rest position and an upper bound for each step; StepAt turns a content position back
 * into an index with those bounds. OnScroll uses that to move the highlight while the list
 * travels, and Update uses it to choose where a slowing fling comes to rest. EndSnap then unlocks
 * the list and reports, whereas OnClickBtn_Choose jumps without a report.
 */
#include "game/cockpit/UI_Order.h"

#include <cmath>

#include "engine/core/DevFlags.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/PartLookup.h"

using namespace engine;

namespace {
constexpr std::string_view kOwner = "UI_Order";
const Color kPlain{0, 0, 0, 0.5f};
const Color kAccent{0, 0.4f, 0.7f, 0.5f};
const Vector3 kGrown{1.1f, 1.2f, 1.2f};
}  // namespace

void UI_Order::Awake() {
    // These built-in texts are loaded just by the developer shortcut in Update.
    strOption = {"照后视镜整理衣冠", "拨弄方向盘",       "核对身份准备考试", "检查仪表盘",
                 "调整座椅",         "绕车一圈检查安全", "调整后视镜",       "检查挡位是否在空挡",
                 "和考试员交谈",     "踩离合点火",       "系安全带"};
    ScrollRect* scroll = scrollRect.get();
    if (!scroll) {
        Log::Error("{0}: no scroll view", kOwner);
        return;
    }
    rect_Scroll = scroll->gameObject()->transformAs<RectTransform>();
    trans = scroll->content();
    if (trans) group = part_lookup::Find<RectTransform>(trans.get(), "Group", kOwner);
    if (group) grid = group->gameObject()->GetComponent<GridLayoutGroup>();
    if (group && !grid) Log::Error("{0}: the step holder has no grid layout", kOwner);
    btnParent = group;
    scroll->onValueChanged().AddListener([this](Vector2 p) { OnScroll(p); }, this);
}

void UI_Order::SetRectMsg(const std::vector<std::string>& strList) {
    for (const Ref<Button>& b : btnList)
        if (b) {
            // Hiding comes before destroying, so an old button leaves the view at once, whenever
            // its destruction takes effect.
            b->gameObject()->SetActive(false);
            Destroy(b->gameObject());
        }
    // The lists are emptied before the holder check, so a failed fill leaves no stale steps and
    // StepAt returns -1.
    btnList.clear();
    posList.clear();
    rangeList.clear();
    if (!group || !grid || !trans || !rect_Scroll) {
        Log::Error("{0}: the list has no holder to fill", kOwner);
        return;
    }
    const float c = grid->cellSize.y, s = grid->spacing.y;
    const auto n = static_cast<float>(strList.size());
    const float groupHeight = (s + c) * n - s;
    group->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, groupHeight);
    // The extra viewport height less one cell lets the last step reach the top. With cells of 100,
    // spacing 20, three steps and a viewport of 400, the group is 340 and the content 640, which
    // leaves 240 to scroll: exactly the last step's position.
    trans->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                     groupHeight + rect_Scroll->rect().height - c);
    for (size_t i = 0; i < strList.size(); ++i) {
        GameObject* b = pref_btn ? Instantiate(pref_btn, group.get()) : nullptr;
        if (b) {
            b->transform()->SetLocalScale(Vector3::one());
            if (Text* t = b->GetComponentInChildren<Text>(true)) t->SetText(strList[i]);
        }
        // A failed button still takes a slot, so that an index means the same step in btnList,
        // posList and rangeList.
        btnList.emplace_back(b ? b->GetComponent<Button>() : nullptr);
        const float k = static_cast<float>(i);
        // The bound lies halfway to the next step: a pitch of 120 gives bounds 60, 180, 300 for
        // positions 0, 120, 240.
        rangeList.push_back((s + c) * k + (s + c) * 0.5f);
        posList.push_back((c + s) * k);
    }
    if (!pref_btn) Log::Error("{0}: no step template", kOwner);
    OnClickBtn_Choose(0);
}

// Positions outside the list go to the nearest end. With bounds 60, 180, 300, y = 60 is still step
// 0, 130 is step 1, and everything above 180 is step 2, since the last bound is not consulted.
int UI_Order::StepAt(float y) const {
    const int n = static_cast<int>(rangeList.size());
    if (n == 0) return -1;
    if (n == 1 || y <= rangeList[0]) return 0;
    for (int i = 1; i <= n - 2; ++i)
        if (y > rangeList[static_cast<size_t>(i - 1)] && y <= rangeList[static_cast<size_t>(i)])
            return i;
    if (y > rangeList[static_cast<size_t>(n - 2)]) return n - 1;
    return 0;
}

void UI_Order::Highlight(int index) {
    // The running growth must stop before the scales are reset, or it would go on enlarging a
    // button just set back to normal.
    grow_.Kill();
    highlighted_ = -1;
    for (size_t i = 0; i < btnList.size(); ++i) {
        Button* b = btnList[i].get();
        if (!b) continue;
        b->transform()->SetLocalScale(Vector3::one());
        if (auto* image = b->GetComponent<Image>()) image->SetColor(kPlain);
    }
    if (index < 0 || static_cast<size_t>(index) >= btnList.size()) return;
    highlighted_ = index;
    Button* b = btnList[static_cast<size_t>(index)].get();
    if (!b) return;
    grow_ = DOScale(b->transform(), kGrown, kHighlightSeconds);
    if (auto* image = b->GetComponent<Image>()) image->SetColor(kAccent);
}

void UI_Order::OnClickBtn_Choose(int index) {
    if (index < 0 || static_cast<size_t>(index) >= posList.size()) {
        Log::Warning("{0}: no step {1} among {2}", kOwner, index, static_cast<int>(posList.size()));
        return;
    }
    Highlight(index);
    // oldIndex is set before the content moves, so a scroll callback caused by the jump finds the
    // same step and does not restart the highlight.
    oldIndex = index;
    if (RectTransform* content = trans.get()) {
        Vector2 p = content->anchoredPosition();
        content->SetAnchoredPosition({p.x, posList[static_cast<size_t>(index)]});
    }
}

float UI_Order::ContentY() const {
    return trans ? trans->anchoredPosition().y : 0.0f;
}

void UI_Order::OnScroll(Vector2) {
    const int step = StepAt(ContentY());
    if (step == oldIndex) return;
    oldIndex = step;
    Highlight(step);
}

void UI_Order::Update() {
    if (DevFlags::Enabled() && Input::GetKeyDown(KeyCode::Space)) SetRectMsg(strOption);
    if (Input::GetMouseButton(0) || Input::touchCount() > 0) return;
    ScrollRect* scroll = scrollRect.get();
    if (!scroll || isMoving) return;
    const float vy = scroll->velocity().y;
    // A list at rest is left alone, which also keeps a finished snap from starting another; at 50
    // or faster the fling runs on.
    if (vy == 0 || std::fabs(vy) >= min_y) return;
    const int step = StepAt(ContentY());
    if (step < 0) return;
    isMoving = true;
    currentIndex = step;
    // With the scroll view disabled, its own inertia cannot pull against the tween for the same
    // position.
    scroll->SetEnabled(false);
    DOAnchorPosY(trans.get(), posList[static_cast<size_t>(step)], kSnapSeconds);
    Highlight(step);
    Invoke(&UI_Order::EndSnap, kSnapSeconds);
}

void UI_Order::EndSnap() {
    isMoving = false;
    if (ScrollRect* scroll = scrollRect.get()) {
        // Leftover velocity is dropped before scrolling is enabled again; otherwise Update could
        // take it for a new slow fling and report twice.
        scroll->StopMovement();
        scroll->SetEnabled(true);
    }
    // The report comes last, so a handler may refill the list or choose another step with the snap
    // already over.
    actionStep.Invoke(currentIndex);
}
