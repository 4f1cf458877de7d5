/*
 * Runs a demonstration as a chain of step routines: `StartSteps` launches step 0, and each routine
 * hands control back through `RunQueueIE`, which picks its successor. A pick from the step list
 * reaches `AddIE`, which only stores a routine in `queue_` and leaves the running step alone.
 * `currentIndex` is the state they share: it is set before a routine starts, because the
 * highlight, the refusal of repeat picks and the advance all read it.
 */
#include "game/subject3/StepQueueTeacher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Order.h"
#include "game/cockpit/UI_Panel_Control.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/frame/GameController_KeMuSan.h"
#include "game/subject3/KeSanItem.h"

using namespace engine;

void StepQueueTeacher::Awake() {
    gameControl = GameController_KeMuSan::GetInstance();
    source = gameObject()->GetComponent<AudioSource>();
}

void StepQueueTeacher::Start() {
    SetUIView();
    cor = StartCoroutine(PlaySart());
}

UI_Panel_KeSanTeacher* StepQueueTeacher::Overlay() {
    UI_Controller* ui = gameControl ? gameControl->uI_Control.get() : nullptr;
    UI_Panel_KeSanTeacher* teaching = ui ? ui->uiPanelKeSanTeacher.get() : nullptr;
    if (!teaching) kesan_item::Missing(ItemName(), "uiPanelKeSanTeacher");
    return teaching;
}

UI_Order* StepQueueTeacher::Order() {
    UI_Panel_KeSanTeacher* teaching = Overlay();
    UI_Order* order = teaching ? teaching->ui_Order.get() : nullptr;
    // Reported only when the overlay exists; otherwise `Overlay` has already reported the gap, and
    // one cause would be logged twice.
    if (teaching && !order) kesan_item::Missing(ItemName(), "ui_Order");
    return order;
}

void StepQueueTeacher::SetUIView() {
    if (UI_Panel_KeSanTeacher* teaching = Overlay()) {
        teaching->gameObject()->SetActive(true);
        if (teaching->tranTitle) teaching->tranTitle->gameObject()->SetActive(false);
    }
    if (UI_Panel_Control* hud = kesan_item::Hud(gameControl.get(), ItemName()))
        hud->gameObject()->SetActive(false);
    if (UI_Order* order = Order()) {
        // The list finds its parts when it first wakes; it stays hidden until the steps start.
        GameObject* list = order->gameObject();
        const bool shown = list->activeSelf();
        list->SetActive(true);
        order->SetRectMsg(Steps());
        list->SetActive(shown);
        order->actionStep.Add(this, &StepQueueTeacher::AddIE);
    }
    ItemView();
}

void StepQueueTeacher::AddIE(int index) {
    // A refused pick returns before `queue_` is touched, so a step queued earlier stays pending.
    if (index == currentIndex) {
        Log::Info("当前步骤正在播放,不能重复添加到队列__{0}", index);
        return;
    }
    Log::Info("AddIE__{0}", index);
    queueIndex = index;
    queue_.reset();
    queue_.emplace(ReturnIE(index));
}

void StepQueueTeacher::RunQueueIE() {
    if (!queue_) {
        // With 6 steps, the end of step 4 gives 5, which still plays; the end of step 5 gives 6,
        // which fails the test and ends the demonstration.
        ++currentIndex;
        if (currentIndex < static_cast<int>(Steps().size()))
            NextIE();
        else
            EndTeacher();
        return;
    }
    Log::Info("Dequeue__{0}", queueIndex);
    // The advance counts on from the picked step: a pick of 4 during step 1 makes this 4, and the
    // following unqueued end moves on to 5.
    currentIndex = queueIndex;
    Routine next = std::move(*queue_);
    // Moving out of an optional leaves it engaged, so without this reset the next call would take
    // the queue branch again with an emptied routine.
    queue_.reset();
    StartCoroutine(std::move(next));
}

void StepQueueTeacher::NextIE() {
    Log::Info("NextIE__{0}", currentIndex);
    StartCoroutine(ReturnIE(currentIndex));
}

Routine StepQueueTeacher::ReturnIE(int index) {
    if (index < 0 || index >= static_cast<int>(Steps().size())) {
        Log::Warning("{0}: no step {1}; the first step runs", ItemName(), index);
        return Part(0);
    }
    return Part(index);
}

void StepQueueTeacher::PlayTextAndMusic(int i) {
    // A negative index turns into a huge unsigned value, so the single upper-bound test rejects it
    // for both caption and clip. The two are looked up separately, and a missing caption does not
    // hold back the clip.
    const auto k = static_cast<size_t>(i);
    if (UI_Panel_KeSanTeacher* teaching = Overlay(); teaching && k < Prompts().size())
        StartCoroutine(teaching->PlayViewIE(Prompts()[k]));
    kesan_item::PlayClip(source.get(), k < clipList.size() ? clipList[k] : nullptr,
                         "clipList[" + std::to_string(i) + "]", ItemName());
}

float StepQueueTeacher::ClipLength(int i) const {
    const auto k = static_cast<size_t>(i);
    return k < clipList.size() && clipList[k] ? clipList[k]->length() : 0.0f;
}

Routine StepQueueTeacher::StepLead(int prompt) {
    co_await WaitForSeconds(kStepLead);
    PlayTextAndMusic(prompt);
    // The highlight follows `currentIndex`, not `prompt`, so a step may use a caption whose number
    // differs from its own.
    if (UI_Order* order = Order()) order->OnClickBtn_Choose(currentIndex);
}

void StepQueueTeacher::StartSteps() {
    if (UI_Order* order = Order()) order->gameObject()->SetActive(true);
    if (UI_Panel_KeSanTeacher* teaching = Overlay(); teaching && teaching->btn_title)
        teaching->btn_title->gameObject()->SetActive(false);
    currentIndex = 0;
    queueIndex = 0;
    NextIE();
}

void StepQueueTeacher::EndTeacher() {
    kesan_item::EndTeaching(gameControl.get(), EndHidesDriving(), ItemName());
}
