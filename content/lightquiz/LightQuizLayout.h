#pragma once
// Where the light-use quiz's panels stand, in canvas units of each orientation's reference
// screen: 1920 x 1080 in landscape ("Light_H"), 1080 x 1920 in portrait ("Light_V").
// Dashboard positions are measured from the dashboard's bottom centre; the tutorial's
// pointers use the same frame, so a pointer stands where its control does.

#include "engine/core/Math.h"

namespace content {

struct LightQuizLayout {
    bool portrait = false;
    engine::Vector2 reference{1920, 1080};

    float titleHeight = 110;
    engine::Vector2 tabSize{270, 80};
    float tabSpacing = 300;

    // The question board hangs from this point of the screen (its pivot the same point of
    // the board), at `questionPos` from it.
    engine::Vector2 questionAnchor{0, 1};
    engine::Vector2 questionPos{30, -125};
    engine::Vector2 questionSize{760, 540};
    int questionFont = 38;
    float questionButtonSpacing = 185;
    float questionButtonWidth = 170;

    float dashHeight = 400;
    engine::Vector2 levers{-620, 200};  // centre of "Img_0_1_2" and "Img_3_4"
    engine::Vector2 badge{0, 275};
    float indicatorGap = 155;  // badge centre to each indicator
    engine::Vector2 hazard{0, 95};
    engine::Vector2 armPivot{380, 110};
    engine::Vector2 stalk{700, 200};  // centre of the stalk's buttons

    engine::Vector2 chooserButton{300, 330};
    float chooserSpacing = 340;

    // The night view's part of the screen (fractions, from the bottom left): between the
    // dashboard and the title bar (and the question board in portrait).
    engine::Rect cameraRect{0, 0.37f, 1, 0.528f};
    // Where the car stands in the view, as a fraction of its width from the left, and the
    // view's vertical field (degrees): the narrower portrait view looks wider.
    float carAcross = 0.68f;
    float cameraFov = 22;
    // The centre of the closing panels, above the screen's centre.
    float closingPanelY = 60;

    static const LightQuizLayout& Landscape();
    static const LightQuizLayout& Portrait();
    static const LightQuizLayout& For(bool portrait) { return portrait ? Portrait() : Landscape(); }
};

inline const LightQuizLayout& LightQuizLayout::Landscape() {
    static const LightQuizLayout layout;
    return layout;
}

inline const LightQuizLayout& LightQuizLayout::Portrait() {
    static const LightQuizLayout layout = [] {
        LightQuizLayout l;
        l.portrait = true;
        l.reference = {1080, 1920};
        l.tabSize = {165, 80};
        l.tabSpacing = 175;
        l.questionAnchor = {0.5f, 1};
        l.questionPos = {0, -125};
        l.questionSize = {1020, 360};
        l.questionButtonSpacing = 250;
        l.questionButtonWidth = 220;
        l.dashHeight = 700;
        l.levers = {-290, 230};
        l.badge = {0, 600};
        l.indicatorGap = 145;
        l.hazard = {0, 430};
        l.armPivot = {-20, 130};
        l.stalk = {300, 250};
        l.chooserButton = {190, 280};
        l.chooserSpacing = 205;
        // From the dashboard's top (700) to the question board's foot (1920 - 125 - 360).
        l.cameraRect = {0, 0.365f, 1, 0.378f};
        l.carAcross = 0.8f;
        l.cameraFov = 40;
        l.closingPanelY = 300;
        return l;
    }();
    return layout;
}

}  // namespace content
