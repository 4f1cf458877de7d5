#pragma once
// The billboards on a course building: the product name on its two storeys and repeated
// along three bands. Shown only with the car-label option on.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"

class SceneText final : public engine::Component {
  public:
    SceneText() { SkipFrameCalls(); }

    // Repetitions of the name, and the spaces after each.
    static constexpr int kLongBand = 15;
    static constexpr int kShortBand = 13;
    static constexpr int kGap = 38;

    engine::Ref<engine::TextMesh> text_lou1, text_lou2, text_1, text_2, text_3;

    void Start() override;

    // `name` followed by the gap, `times` over.
    static std::string Band(const std::string& name, int times);
};
