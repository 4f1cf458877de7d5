#pragma once
// The drive scenes' course cameras: in Subject 2 one minimap camera per item area and course
// side, sharing one small target; in both subjects the camera straight above the car, which
// takes the result picture and, in Subject 3, follows the car as the minimap. It knows nothing
// of items; the scene controller and the judges say when.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"

class GameController_KeMuEr;
class GameController_KeMuSan;
class CarController;

class SceneCamera : public engine::Component {
  public:
    static constexpr int kMapWidth = 460;
    static constexpr int kMapHeight = 280;
    static constexpr int kTopWidth = 960;
    static constexpr int kTopHeight = 607;
    static constexpr int kDepthBits = 24;
    // Height of the top-down camera above the car, metres.
    static constexpr float kTopHeightAbove = 20;
    // Game seconds before the Subject 3 minimap shows the top-down picture.
    static constexpr float kMapDelay = 0.1f;

    engine::Ref<GameController_KeMuEr> gameControl_keEr;
    engine::Ref<GameController_KeMuSan> gameControl_keSan;
    engine::Ref<engine::Transform> parent_left, parent_right;
    std::vector<engine::Ref<engine::Camera>> cameraGroup_left, cameraGroup_right;
    std::shared_ptr<engine::RenderTexture> renderTex;
    engine::Ref<engine::Camera> cameraTop_Exam;
    std::shared_ptr<engine::RenderTexture> cameraTop_Rt;
    bool isFollow = false;

    // After the scene controllers, whose instance it takes.
    int ExecutionOrder() const override { return -30; }
    void Awake() override;
    void LateUpdate() override;

    // Only camera `index` of that side is on, filming into the minimap target; null (logged)
    // when the side has no such camera.
    engine::Camera* SetSceneCamera_Left(int index);
    engine::Camera* SetSceneCamera_Right(int index);
    // The result picture above the car, shown in the result panel.
    void TopCamera();
    void TopCamera_KeSan();
    // The Subject 3 minimap: the top-down camera follows the car from 0.1 s on.
    void ToCameraMap_KeSan();

  private:
    engine::Camera* ChooseCamera(std::vector<engine::Ref<engine::Camera>>& group, int index,
                                 const char* side);
    CarController* Car() const;
    // 20 m straight above the car, looking down, the car's heading at the top of the picture.
    void PlaceAboveCar();
    // A new target for the top-down camera, which is switched on.
    void StartTopPicture();
    void ShowResultPicture(class UI_Controller* ui);
    engine::Routine ShowMapLater();
};
