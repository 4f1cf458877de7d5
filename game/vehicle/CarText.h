#pragma once
// The label on the car body: a camera of the car films the label text into a texture that
// the first two children of the label object show. Shown only with the car-label option on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class CarText : public engine::Component {
  public:
    static constexpr int kTargetSize = 256;

    engine::Ref<engine::Camera> cameraText;
    engine::Ref<engine::GameObject> objTex;

    void Start() override;

    void SetCarTextView();
};
