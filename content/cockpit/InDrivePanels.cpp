/*
 * Builds the in-drive panels and overlays onto a finished driving HUD and stores them in the
 * UI_Controller's fields. The settings, seat and mirror panels come first in both subjects. Then
 * the path splits: Subject 2 fills the HUD's own tutorial panel and returns, while Subject 3
 * builds four overlays of its own. One sprite set is painted per call and handed to the builders.
 * Stacking follows building, since it moves finished components among the canvas's children.
 */
#include "content/cockpit/InDrivePanels.h"

#include "content/cockpit/ExamOverlays.h"
#include "content/cockpit/SettingPanels.h"
#include "content/cockpit/TutorialPanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/cockpit/UI_Controller.h"
#include "game/cockpit/UI_Panel_Chair.h"
#include "game/cockpit/UI_Panel_Glasses.h"
#include "game/cockpit/UI_Panel_KeSanExam.h"
#include "game/cockpit/UI_Panel_KeSanPause.h"
#include "game/cockpit/UI_Panel_KeSanTeacher.h"
#include "game/cockpit/UI_Panel_Setting.h"
#include "game/cockpit/UI_Panel_Tutorial.h"
#include "game/cockpit/UI_Tutorial_Step.h"
#include "game/frame/GameController_KeMuSan.h"

using namespace engine;

namespace content {

namespace {

// Puts `panels` in this order just before the canvas child `before`.
void InsertBefore(RectTransform* canvas, const char* before,
                  std::initializer_list<Component*> panels) {
    Transform* mark = canvas->Find(before);
    if (!mark) {
        Log::Error("in-drive panels: the canvas has no {0} to stack them under", before);
        return;
    }
    // The mark's index is read afresh on each pass, because every insertion pushes the mark back
    // by one. With the mark at 5, the first panel takes 5, the mark moves to 6 and the second
    // panel takes 6, so the list order holds. This counts on the panels starting out behind the
    // mark.
    for (Component* p : panels)
        if (p) p->transform()->SetSiblingIndex(mark->GetSiblingIndex());
}

}  // namespace

void AddInDrivePanels(DriveHud& hud, bool isKeEr, bool portrait, GameController_KeMuSan* keSan) {
    ConstructionBatch batch;
    if (!hud.canvas || !hud.ui) {
        Log::Error("in-drive panels: no interface to add them to");
        return;
    }
    const OverlaySprites s = OverlaySprites::Make();
    RectTransform* canvas = hud.canvas;
    UI_Controller* ui = hud.ui;

    ui->uiPanelSetting = BuildPanelSetting(canvas, s);
    ui->uiPanelChair = BuildPanelChair(canvas, s, portrait);
    ui->uiPanelGlasses = BuildPanelGlasses(canvas, s, portrait);
    InsertBefore(canvas, isKeEr ? "Panel_Loading" : "Panel_Wait",
                 {ui->uiPanelSetting.get(), ui->uiPanelChair.get(), ui->uiPanelGlasses.get()});

    if (isKeEr) {
        auto* panel = hud.tutorialPanel ? hud.tutorialPanel->transformAs<RectTransform>() : nullptr;
        if (panel)
            ui->uiPanelTutorial = BuildPanelTutorial(panel, s, portrait);
        else
            Log::Error("in-drive panels: no tutorial panel to fill");
        return;
    }
    ui->uiTutorialStep = BuildTutorialStep(canvas, s, hud, portrait);
    ui->uiPanelKeSanTeacher = BuildKeSanTeacher(canvas, s, portrait);
    UI_Panel_KeSanExam* exam = BuildKeSanExam(canvas, s, portrait);
    // The builder gets no controllers, so both links are made here; `keSan` is stored as passed,
    // which is why Subject 3 callers must supply it.
    exam->uI_Control = ui;
    exam->gameControl = keSan;
    ui->uiPanelKeSanExam = exam;
    ui->uiPanelKeSanPause = BuildKeSanPause(canvas, s, portrait);
    InsertBefore(canvas, "TiShi",
                 {ui->uiTutorialStep.get(), ui->uiPanelKeSanTeacher.get(), exam,
                  ui->uiPanelKeSanPause.get()});
}

}  // namespace content
