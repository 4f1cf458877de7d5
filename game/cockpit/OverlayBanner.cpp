/*
 * Drives the banner and countdown with scale tweens, while the routines wait out the same
 * durations by timer instead of asking the tweens whether they have finished.
 */
#include "game/cockpit/OverlayBanner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace overlay_banner {

namespace {
void Show(Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void Shut(Transform* banner) {
    if (banner) banner->SetLocalScale({1, 0, 1});
}

// `words` is taken by value because the routine keeps its own copy in case it outlives the
// caller's string.
Routine Open(Ref<Transform> banner, Ref<Text> text, std::string words) {
    if (Transform* b = banner.get()) {
        DOScaleY(b, 1, kOpenSeconds);
        b->gameObject()->SetActive(true);
    }
    if (Text* t = text.get()) {
        Show(t, true);
        t->SetText(words);
    }
    // Waits even when the banner or text is missing, so the caller's timing stays the same.
    co_await WaitForSeconds(kOpenSeconds);
}

void Close(Transform* banner, Text* text) {
    if (banner) {
        DOScaleY(banner, 0, kShutSeconds);
        banner->gameObject()->SetActive(false);
    }
    Show(text, false);
}

Routine Countdown(Ref<Text> number) {
    Show(number.get(), true);
    for (int n = kCountFrom; n >= 1; --n) {
        // Fetched again for each number, since the text may have been destroyed during the wait.
        Text* t = number.get();
        if (!t) co_return;
        t->SetText(std::to_string(n));
        t->transform()->SetLocalScale({kCountPop, kCountPop, kCountPop});
        DOScale(t->transform(), 1.0f, kCountSeconds);
        co_await WaitForSeconds(kCountSeconds);
    }
    Show(number.get(), false);
}

}  // namespace overlay_banner
