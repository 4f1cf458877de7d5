/*
 * Lays out the loading screen from back to front: picture, track, bar and words. The bar starts
 * with no width and is handed to the Loading component, which drives it from then on.
 */
#include "content/scenes/LoadingScene.h"

#include <memory>

#include "content/menu/MenuLook.h"
#include "content/menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/Loading.h"

using namespace engine;

namespace content {

namespace {

// The track the bar fills: 1564 units at 100 percent, 23 high.
constexpr Vector2 kTrack{1564, 23};
constexpr float kTrackY = 180;  // above the bottom of the 16:9 picture
// Measured from the track's own height, so the words sit at 180 + 70 = 250 and move with it.
constexpr float kWordsAboveTrack = 70;
constexpr Color kTrackColor{0, 0, 0, 0.35f};

}  // namespace

void BuildLoadingScene() {
    ConstructionBatch batch;
    RectTransform* canvas = MakeMenuCanvas("Canvas");

    Image* picture = FillRect("Img_bg", canvas)->gameObject()->AddComponent<Image>();
    picture->SetSprite(MenuArt().loadingPicture);
    picture->SetRaycastTarget(false);

    RectTransform* track = PlaceRect("BarParent", canvas, {0.5f, 0}, {0, kTrackY}, kTrack);
    auto* trackImage = track->gameObject()->AddComponent<Image>();
    trackImage->SetColor(kTrackColor);
    trackImage->SetRaycastTarget(false);
    RectTransform* bar = PlaceRect("Bar", track, {0, 0.5f}, {0, 0}, {0, kTrack.y});
    // Anchor and pivot are both at the left middle, so at zero offset the bar's left edge lies on
    // the track's, and widening extends it only to the right. A width of 782 fills the left half;
    // a centred pivot would spread it both ways.
    bar->SetPivot({0, 0.5f});
    bar->SetAnchoredPosition({0, 0});
    auto* barImage = bar->gameObject()->AddComponent<Image>();
    barImage->SetColor(kMenuColors.accent);
    barImage->SetRaycastTarget(false);

    Text* words = AddLabel(
        PlaceRect("Text_loading", canvas, {0.5f, 0}, {0, kTrackY + kWordsAboveTrack}, {600, 70}),
        "加载中", 44, kMenuColors.onDark);
    words->SetAlignment(TextAnchor::MiddleCenter);

    auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
    loading->rectTrans = bar;
}

}  // namespace content
