/*
 * Builds a complete quiz scene for one orientation and registers the portrait and landscape
 * variants. The night view and the controllers come first, then the canvas with its panels, and
 * last the cross-references that let the panel registry reach them. The order matters because
 * later steps use pointers made by earlier ones: the levers need the lamps, and the rules panel
 * needs the audio component.
 */
#include "content/lightquiz/LightQuizScene.h"

#include <string>

#include "content/lightquiz/LightQuizPanels.h"
#include "content/lightquiz/LightQuizSprites.h"
#include "content/voice/VoiceClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameInfo.h"
#include "game/lightquiz/AudioControl_LS.h"
#include "game/lightquiz/GameControl_LS.h"
#include "game/lightquiz/LightQuizTexts.h"
#include "game/lightquiz/UI_Control_LS.h"
#include "game/lightquiz/UI_LS_CarChange.h"
#include "game/lightquiz/UI_LS_Levers.h"
#include "game/lightquiz/UI_LS_Question.h"
#include "game/lightquiz/UI_LS_RightUp.h"
#include "game/lightquiz/UI_LS_RotateLeft.h"
#include "game/lightquiz/UI_LS_TitleUp.h"
#include "game/lightquiz/UI_LS_Tutorial.h"

using namespace engine;

namespace content {

namespace {

// Question voices are looked up in this group under the names that `ClipName` makes.
constexpr std::string_view kVoiceGroup = "lightquiz";

// An unresolved file gives an empty path and so a null clip, without trying to load it.
AudioClipPtr Sound(const char* file) {
    const std::string path = Assets::Require(file);
    return path.empty() ? nullptr : AudioClip::LoadWav(path);
}

// A source gets a child object of its own, so the click and the looping ticker can sound
// independently. Nothing is played here.
AudioSource* Source(Transform* parent, const char* name, const char* file, bool loop) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->SetClip(Sound(file));
    source->SetLoop(loop);
    return source;
}

// Pads to two digits, so 7 becomes "q07" and 12 becomes "q12". The index must not be negative.
std::string ClipName(int index) {
    std::string name = index < 10 ? "q0" : "q";
    return name + std::to_string(index);
}

}  // namespace

LightQuizScene BuildLightQuizScene(bool portrait) {
    ConstructionBatch batch;
    const LightQuizLayout& layout = LightQuizLayout::For(portrait);
    LightQuizScene scene;
    // `carNumb` chooses the display car's model only. The quiz's own car type is set separately
    // below and starts at 0.
    scene.night = BuildLightQuizNightView(layout, GameInfo::Instance()->carNumb);

    GameObject* root = GameObject::Create("LightQuiz");
    scene.game = root->AddComponent<GameControl_LS>();
    scene.ui = root->AddComponent<UI_Control_LS>();
    scene.audio = root->AddComponent<AudioControl_LS>();
    scene.audio->source_btn =
        Source(root->transform(), "source_btn", "sounds/lightquiz_click.wav", false);
    scene.audio->source_double =
        Source(root->transform(), "source_double", "sounds/lightquiz_ticker.wav", true);
    scene.game->uiControl = scene.ui;
    scene.game->audioControl_LS = scene.audio;
    // Must agree with the tab that `BuildTitleBar` lights at the start.
    scene.game->lsType = LS_Type::Practise;
    scene.game->carType = 0;

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = layout.reference;
    scaler->matchWidthOrHeight = 0.5f;
    scene.canvas = canvasObject->transformAs<RectTransform>();

    const LightQuizSprites sprites = LightQuizSprites::Make();
    // Canvas children stack in the order they are added, so the dashboard goes in first and the
    // full-screen chooser and rules panels last, where they cover the rest.
    scene.dashboard = BuildLightQuizDashboard(scene.canvas, layout, sprites);
    UI_LS_Levers* levers = scene.dashboard.levers;
    levers->light_width = scene.night.light_width;
    levers->light_near = scene.night.light_near;
    levers->light_far = scene.night.light_far;
    levers->light_fog = scene.night.light_fog;
    // The road lamps copy the blink of these dashboard pictures, so both objects must carry an
    // `Image`.
    scene.night.left->indicator = levers->img_l->GetComponent<Image>();
    scene.night.right->indicator = levers->img_r->GetComponent<Image>();

    scene.question = BuildQuestionPanel(scene.canvas, layout, sprites);
    // The clip's index is also the question's index, and `clips` must have room for `kCount`
    // entries.
    for (int i = 0; i < LightQuizTexts::kCount; ++i)
        scene.question->clips[static_cast<size_t>(i)] = VoiceClip(kVoiceGroup, ClipName(i));
    scene.question->clipFair = Sound("sounds/lightquiz_fail.wav");
    scene.title = BuildTitleBar(scene.canvas, layout, sprites);
    scene.tutorial = BuildTutorialPanel(scene.canvas, layout, sprites);
    scene.chooser = BuildCarChooser(scene.canvas, layout, sprites);
    scene.rules = BuildRulesPanel(scene.canvas, layout, sprites, scene.audio);

    UI_Control_LS& ui = *scene.ui;
    ui.gameControl = scene.game;
    ui.Obj_Rules = scene.rules;
    ui.uI_TutorialsLight = scene.tutorial;
    ui.uI_LS_CarChange = scene.chooser;
    ui.uI_levers = levers;
    ui.uI_RotateLeft = scene.dashboard.rotary;
    ui.uI_RightUp = scene.dashboard.stalk;
    ui.uI_LS_TitleUp = scene.title;
    ui.uI_LS_Question = scene.question;
    return scene;
}

// The builders drop the returned struct, which is a set of handles for callers that want to reach
// into the scene.
void RegisterLightQuizScenes(SceneManager& scenes) {
    scenes.Register(kLightScenePortrait, std::string(kLightScenePortraitName),
                    [] { BuildLightQuizScene(true); });
    scenes.Register(kLightSceneLandscape, std::string(kLightSceneLandscapeName),
                    [] { BuildLightQuizScene(false); });
}

}  // namespace content
