/*
 * Builds the object trees of the driving controls: the steering wheel, the two gear levers and the
 * two pedal sets. BuildCockpitWidgets fetches the sprites and passes them to the builders, and
 * each pedal set builds its own lever inside itself. A builder opens a ConstructionBatch, creates
 * its rects, pictures and buttons, then adds the game script to the root and fills the script's
 * pointers while the batch is still open. Object names and the order of children carry meaning:
 * the key table finds controls by name, and lists run in gate or position order.
 */
#include "content/cockpit/CockpitWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace content {

namespace {

using SpritePtr = std::shared_ptr<Sprite>;

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kBottom{0.5f, 0.0f};

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                        Vector2 pivot = kCentre) {
    // The anchors keep their default here. A caller that wants a corner of the parent sets them
    // afterwards and then has to set the position again.
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

// Fills the parent rect.
RectTransform* Stretch(const std::string& name, Transform* parent) {
    auto* r = GameObject::CreateWith<RectTransform>(name, parent)->transformAs<RectTransform>();
    // With the anchors in opposite corners the offsets are insets: zero fits the parent exactly,
    // while a positive minimum and a negative maximum shrink the rect, as MakeSlider does.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
    return r;
}

// `raycast` decides whether the picture takes touches. A null sprite with a clear colour gives an
// invisible touch area.
Image* Picture(RectTransform* r, SpritePtr sprite, bool raycast, Color c = Color::white()) {
    auto* img = r->gameObject()->AddComponent<Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(c);
    img->SetRaycastTarget(raycast);
    return img;
}

void Label(Transform* parent, const std::string& text, Vector2 pos, Vector2 size = {120, 40},
           int fontSize = 28) {
    auto* t = MakeRect("Text", parent, pos, size)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    // The text lies over its button, so it must not take the touch meant for the button.
    t->SetRaycastTarget(false);
}

// A touch blocker over the whole of `parent`, off until an item script switches it on.
GameObject* Blocker(Transform* parent) {
    // Builders call this after creating their other children, because a later sibling lies on top
    // and so catches the touch before the controls do.
    RectTransform* r = Stretch("obj_collision", parent);
    Picture(r, nullptr, true, Color::clear());
    r->gameObject()->SetActive(false);
    return r->gameObject();
}

// A vertical 0..1 slider, 1 at the top, with its label below.
UI_Slider* MakeSlider(const std::string& name, Transform* parent, Vector2 pos,
                      const std::string& label, const CockpitSprites& s) {
    RectTransform* root = MakeRect(name, parent, pos, {80, 300});
    Picture(root, s.sliderTrack, true);
    auto* slider = root->gameObject()->AddComponent<Slider>();
    slider->SetDirection(Slider::Direction::BottomToTop);
    RectTransform* fillArea = Stretch("Fill Area", root);
    // Leaves 16 by 276 of the 80 by 300 root, which is the groove painted in SliderTrack.
    fillArea->SetOffsetMin({32, 12});
    fillArea->SetOffsetMax({-32, -12});
    RectTransform* fill = Stretch("Fill", fillArea);
    Picture(fill, s.sliderFill, false);
    RectTransform* handleArea = Stretch("Handle Slide Area", root);
    // 24 is half the handle's height, so at values 0 and 1 the handle ends flush with the track
    // instead of sticking out.
    handleArea->SetOffsetMin({0, 24});
    handleArea->SetOffsetMax({0, -24});
    RectTransform* handle = MakeRect("Handle", handleArea, {0, 0}, {0, 48});
    Picture(handle, s.sliderHandle, false);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetValueWithoutNotify(0);
    // The root's lower edge is at -150, so a label 40 tall centred at -176 starts 6 units below
    // it.
    Label(root, label, {0, -176});
    return root->gameObject()->AddComponent<UI_Slider>();
}

// A pedal that squeezes towards its bottom edge (its label goes with it).
UI_Button* MakePedal(const std::string& name, Transform* parent, Vector2 bottom, Vector2 size,
                     SpritePtr sprite, const std::string& label) {
    // The pivot is on the bottom edge, so `bottom` is where the pedal's foot stands and a change
    // of scale leaves that edge in place.
    RectTransform* r = MakeRect(name, parent, bottom, size, kBottom);
    Picture(r, std::move(sprite), true);
    // Centred 22 below the lower edge: a pedal 120 tall puts its label at -82. As a child of the
    // pedal, the label scales with it.
    Label(r, label, {0, -size.y * 0.5f - 22});
    return r->gameObject()->AddComponent<UI_Button>();
}

UI_Handle* MakeHandle(Transform* parent, Vector2 pos, const CockpitSprites& s) {
    RectTransform* r = MakeRect("btn_handle", parent, pos, {80, 140});
    Picture(r, s.handleUp, true);
    r->gameObject()->AddComponent<Button>();
    auto* handle = r->gameObject()->AddComponent<UI_Handle>();
    // The script gets both pictures to swap between; the image itself starts with the lever up.
    handle->spr_up = s.handleUp;
    handle->spr_down = s.handleDown;
    return handle;
}

}  // namespace

UI_SteeringWheel* BuildSteeringWheel(RectTransform* parent, const CockpitSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = MakeRect("SteeringWheel", parent, {330, 300}, {420, 420});
    root->SetAnchors({0, 0}, {0, 0});
    // Set again because the position counts from the anchors, which have just moved to the
    // parent's bottom left corner. The wheel area then starts 120 from the left and 90 from the
    // bottom.
    root->SetAnchoredPosition({330, 300});

    RectTransform* wheelRect = MakeRect("Wheel", root, {0, 0}, {400, 400});
    Image* wheel = Picture(wheelRect, s.wheel, true);
    // The faint disc painted inside the rim has an alpha of 0.18, above this limit, so it takes a
    // finger. The empty corners of the square picture do not.
    wheel->SetAlphaHitTestMinimumThreshold(0.05f);
    // A child of the wheel, so it moves with the wheel and, lying above it, gets its own touches.
    RectTransform* horn = MakeRect("btn_horn", wheelRect, {0, 0}, {110, 110});
    Picture(horn, s.horn, true);
    horn->gameObject()->AddComponent<Button>();
    // Moved out of the wheel, next to the turn-count pictures, when the wheel wakes.
    RectTransform* line = MakeRect("obj_line", wheelRect, {0, 0}, {10, 30}, kBottom);
    Picture(line, nullptr, false);
    line->gameObject()->SetActive(false);

    RectTransform* numbers = MakeRect("Number", root, {32.5f, -12.8f}, {120, 70}, kBottom);
    RectTransform* list = Stretch("list_img", numbers);
    // Child k shows turn-count picture k, so the order of the array must be kept. Visibility is
    // switched on the parent, not on the pictures.
    for (const SpritePtr& picture : s.turnCount)
        Picture(Stretch("img", list), picture, false);
    numbers->gameObject()->SetActive(false);

    RectTransform* light = MakeRect("Light", root, {-60, 250}, {260, 80});
    Picture(Stretch("img_lightBg", light), s.stalkPlate, false);
    // The pivot sits at the stalk's foot, on the plate's lower edge (-40 of a plate 80 tall), so a
    // rotation swings the knob.
    RectTransform* stalk = MakeRect("img_lightUI", light, {0, -40}, {24, 96}, kBottom);
    Picture(stalk, s.stalk, false);
    RectTransform* buttons = Stretch("btn_light", light);
    const std::pair<const char*, SpritePtr> signals[] = {{"btn_light_left", s.lightLeft},
                                                         {"btn_light_off", s.lightOff},
                                                         {"btn_light_right", s.lightRight}};
    // The centres come out at -85, 0 and 85, over the three marks of the plate picture.
    float x = -85;
    for (const auto& [name, sprite] : signals) {
        RectTransform* b = MakeRect(name, buttons, {x, 0}, {70, 70});
        Picture(b, sprite, true);
        b->gameObject()->AddComponent<Button>();
        x += 85;
    }

    GameObject* blocker = Blocker(root);

    auto* w = root->gameObject()->AddComponent<UI_SteeringWheel>();
    w->UI_Element = wheel;
    w->numbObject = numbers->gameObject();
    w->tran_lightUI = stalk;
    w->btnParent = buttons;
    w->obj_collision = blocker;
    return w;
}

UI_Gears_Hand* BuildGearsHand(RectTransform* parent, const CockpitSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = MakeRect("Gears_Hand", parent, {-190, 80}, {240, 240});
    Picture(Stretch("img_gate", root), s.gatePlan, false);

    // Node k of the 3 x 3 grid: row k / 3 from the top, column k % 3 from the left.
    auto place = [](int node) {
        // Node 0 is at (-80, 80), node 4 at (0, 0) and node 8 at (80, -80), on the slots of the
        // gate plan, which is drawn at its painted size of 240.
        return Vector2{-80.0f + 80.0f * static_cast<float>(node % 3),
                       80.0f - 80.0f * static_cast<float>(node / 3)};
    };
    // Rects of no size that only mark where the nodes are; child k is node k.
    RectTransform* positions = Stretch("posList", root);
    for (int k = 0; k < 9; ++k)
        MakeRect("pos_" + std::to_string(k), positions, place(k), {0, 0});

    RectTransform* buttons = Stretch("btnList", root);
    // The index becomes part of the button's name ("0_1" to "6_N") and is also the index into
    // gateKnob. A new order would break the key table and the knob colours.
    const char* gates[] = {"1", "2", "3", "4", "5", "R", "N"};
    for (int j = 0; j < 7; ++j) {
        std::string gate = gates[j];
        RectTransform* b = MakeRect(std::to_string(j) + "_" + gate, buttons,
                                    place(UI_Gears_Hand::NodeOf(gate)), {64, 64});
        Picture(b, s.gateButton, true);
        b->gameObject()->AddComponent<Button>();
        Label(b, gate, {0, 0}, {64, 64}, 30);
    }

    // Starts in the middle of the grid, node 4, with picture 6, the one for N. It takes no
    // touches, so the gate buttons under it still work.
    RectTransform* knob = MakeRect("img_knob", root, place(4), {56, 56});
    Image* knobImage = Picture(knob, s.gateKnob[6], false);

    auto* lever = root->gameObject()->AddComponent<UI_Gears_Hand>();
    lever->posParent = positions;
    lever->btnParent = buttons;
    lever->currentImg = knobImage;
    lever->sprList.assign(s.gateKnob.begin(), s.gateKnob.end());
    return lever;
}

UI_Gears_Auto* BuildGearsAuto(RectTransform* parent, const CockpitSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = MakeRect("Gears_Auto", parent, {-210, 40}, {180, 300});
    const char* positions[] = {"P", "R", "N", "D"};
    // Gives 105, 35, -35 and -105 from P down to D; plates 60 tall leave gaps of 10.
    auto y = [](int i) { return 105.0f - 70.0f * static_cast<float>(i); };

    RectTransform* plates = Stretch("imgList", root);
    for (int i = 0; i < 4; ++i)
        Picture(MakeRect(std::string("img_") + positions[i], plates, {20, y(i)}, {120, 60}),
                s.positionNormal[static_cast<size_t>(i)], false);
    RectTransform* buttons = Stretch("btnList", root);
    for (int i = 0; i < 4; ++i) {
        RectTransform* b =
            MakeRect(std::to_string(i) + "_" + positions[i], buttons, {20, y(i)}, {120, 60});
        // The buttons are invisible and lie exactly over the plates, which take no touches
        // themselves. So a plate's picture can change without affecting its button.
        Picture(b, nullptr, true, Color::clear());
        b->gameObject()->AddComponent<Button>();
        Label(b, positions[i], {0, 0}, {120, 60}, 32);
    }
    // Stands to the left of the N plate (index 2), its arrow pointing at the plate.
    RectTransform* knob = MakeRect("img_knob", root, {-62, y(2)}, {40, 40});
    Image* knobImage = Picture(knob, s.autoKnob, false);

    auto* lever = root->gameObject()->AddComponent<UI_Gears_Auto>();
    lever->imgParent = plates;
    lever->btnParent = buttons;
    lever->currentImg = knobImage;
    lever->sprList_w.assign(s.positionNormal.begin(), s.positionNormal.end());
    lever->sprList_g.assign(s.positionSelected.begin(), s.positionSelected.end());
    return lever;
}

UI_Power_Manual* BuildPowerManual(RectTransform* parent, const CockpitSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = MakeRect("Power_Manual", parent, {-340, 230}, {640, 420});
    root->SetAnchors({1, 0}, {1, 0});
    // Counted from the bottom right corner, this leaves 20 units to both screen edges. Power_Auto
    // uses the same rect.
    root->SetAnchoredPosition({-340, 230});

    UI_Gears_Hand* lever = BuildGearsHand(root, s);
    UI_Handle* handle = MakeHandle(root, {-190, -140}, s);
    UI_Slider* clutch = MakeSlider("slider_clutch", root, {-20, 20}, "离合", s);
    // Shares the clutch slider's centre and is 20 larger each way, so it frames the slider. It
    // takes no touches and starts hidden.
    RectTransform* warning = MakeRect("ui_tishi", root, {-20, 20}, {100, 320});
    Picture(warning, s.warning, false);
    warning->gameObject()->SetActive(false);
    UI_Button* stop = MakePedal("btn_stop", root, {110, -180}, {120, 120}, s.brake, "刹车");
    UI_Button* go = MakePedal("btn_go", root, {250, -180}, {90, 170}, s.accelerator, "油门");
    // Overlaps btn_go in the same column, because the two are alternatives: Subject 2 uses the
    // button and Subject 3 the slider.
    UI_Slider* throttle = MakeSlider("slider_go", root, {250, 20}, "油门", s);
    GameObject* blocker = Blocker(root);

    auto* set = root->gameObject()->AddComponent<UI_Power_Manual>();
    set->go = go;
    set->stop = stop;
    set->handle = handle;
    set->clutch = clutch;
    set->keSan_go = throttle;
    set->garsHand = lever;
    set->obj_collision = blocker;
    set->ui_tishi = warning->gameObject();
    return set;
}

UI_Power_Auto* BuildPowerAuto(RectTransform* parent, const CockpitSprites& s) {
    ConstructionBatch batch;
    RectTransform* root = MakeRect("Power_Auto", parent, {-340, 230}, {640, 420});
    root->SetAnchors({1, 0}, {1, 0});
    root->SetAnchoredPosition({-340, 230});

    UI_Gears_Auto* lever = BuildGearsAuto(root, s);
    UI_Handle* handle = MakeHandle(root, {-50, 60}, s);
    // The automatic car brakes with a slider, so `stop` of this set is a UI_Slider, while the
    // manual set has a UI_Button there.
    UI_Slider* brake = MakeSlider("slider_stop", root, {70, 20}, "刹车", s);
    UI_Button* go = MakePedal("btn_go", root, {230, -180}, {90, 170}, s.accelerator, "油门");
    UI_Slider* throttle = MakeSlider("slider_go", root, {230, 20}, "油门", s);
    GameObject* blocker = Blocker(root);

    auto* set = root->gameObject()->AddComponent<UI_Power_Auto>();
    set->go = go;
    set->stop = brake;
    set->handle = handle;
    set->garsAuto = lever;
    set->keSan_go = throttle;
    set->obj_collision = blocker;
    return set;
}

CockpitWidgets BuildCockpitWidgets(RectTransform* parent, bool isC1) {
    ConstructionBatch batch;
    CockpitSprites sprites = CockpitSprites::Make();
    CockpitWidgets w;
    w.wheel = BuildSteeringWheel(parent, sprites);
    w.manual = BuildPowerManual(parent, sprites);
    w.automatic = BuildPowerAuto(parent, sprites);
    // Both sets contain a btn_go, a slider_go and a btn_handle, so they should never be active
    // together: a lookup by name among active objects could then find the wrong one.
    w.manual->gameObject()->SetActive(isC1);
    w.automatic->gameObject()->SetActive(!isC1);
    return w;
}

}  // namespace content
