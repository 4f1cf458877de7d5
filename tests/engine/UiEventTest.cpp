#include "engine/UiTestKit.h"

using namespace engine;
using namespace uitest;

namespace {
struct UiEventTest : UiFixture {
    UiEventTest() { MakeCanvas(); }
};

struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> events;
    std::vector<Vector2> positions;
    void OnBeginDrag(PointerEventData& e) override {
        events.push_back("begin:" + std::to_string(e.pointerId));
    }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag:" + std::to_string(e.pointerId));
        positions.push_back(e.position);
    }
    void OnEndDrag(PointerEventData& e) override {
        events.push_back("end:" + std::to_string(e.pointerId));
    }
};

using Events = std::vector<std::string>;
}  // namespace

TEST_F(UiEventTest, TopmostTargetIsHitAndEventsBubbleToTheNearestHandler) {
    // A button whose picture is a child without handlers; a later sibling overlaps it.
    Image* button = MakeImage("button", root, {0, 0}, {300, 100});
    auto* rec = button->gameObject()->AddComponent<PressRecorder>();
    Image* label = MakeImage("label", button->transform(), {0, 0}, {100, 50});
    Image* cover = MakeImage("cover", root, {100, 0}, {100, 100});
    auto* coverRec = cover->gameObject()->AddComponent<PressRecorder>();

    Tap(0, {960, 540});  // on the label: bubbles up to the button
    EXPECT_EQ(rec->events, (Events{"down:0", "up:0", "click:0"}));
    Tap(0, {1060, 540});  // the cover lies on top of the button there
    EXPECT_EQ(coverRec->events, (Events{"down:0", "up:0", "click:0"}));
    EXPECT_EQ(rec->events.size(), 3u);

    // A cover that is no raycast target lets the touch through; sibling order decides too.
    cover->SetRaycastTarget(false);
    Tap(0, {1060, 540});
    EXPECT_EQ(rec->events.size(), 6u);
    cover->SetRaycastTarget(true);
    cover->transform()->SetAsFirstSibling();
    Tap(0, {1060, 540});
    EXPECT_EQ(rec->events.size(), 9u);
    EXPECT_EQ(coverRec->events.size(), 3u);

    // A mask clips both drawing and hits of what lies below it.
    label->transform()->SetParent(root, false);
    auto* viewport = MakeRect("viewport", root, {-600, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Image* inside = MakeImage("inside", viewport, {0, 0}, {400, 100});
    auto* insideRec = inside->gameObject()->AddComponent<PressRecorder>();
    Tap(0, {360, 540});
    Tap(0, {460, 540});  // inside the child's rect, outside the mask
    EXPECT_EQ(insideRec->events, (Events{"down:0", "up:0", "click:0"}));
    rt.Step();
    ASSERT_FALSE(canvas->clips().empty());
    EXPECT_EQ(canvas->clips()[0].screenRect, (Rect{310, 490, 100, 100}));
}

TEST_F(UiEventTest, PressIsNeverLeftStuck) {
    Image* button = MakeImage("button", root, {0, 0}, {200, 200});
    auto* rec = button->gameObject()->AddComponent<PressRecorder>();

    // Hidden while held: the up still arrives, with no click.
    input->TouchDown(3, {960, 540});
    rt.Step();
    button->gameObject()->SetActive(false);
    rt.Step();
    input->TouchUp(3);
    rt.Step();
    EXPECT_EQ(rec->events, (Events{"down:3", "up:3"}));

    // Moved away while held: the up arrives, no click since the finger is not over it.
    button->gameObject()->SetActive(true);
    rec->events.clear();
    input->TouchDown(3, {960, 540});
    rt.Step();
    button->rectTransform()->SetAnchoredPosition({500, 0});
    input->TouchUp(3);
    rt.Step();
    EXPECT_EQ(rec->events, (Events{"down:3", "up:3"}));

    // Disabled handler and a canceled touch: up without click.
    rec->events.clear();
    input->TouchDown(3, {1460, 540});
    rt.Step();
    rec->SetEnabled(false);
    input->TouchCancel(3);
    rt.Step();
    EXPECT_EQ(rec->events, (Events{"down:3", "up:3"}));

    // Released somewhere else: up, no click; released back on it: click.
    rec->SetEnabled(true);
    rec->events.clear();
    input->TouchDown(3, {1460, 540});
    rt.Step();
    input->TouchUp(3, {100, 100});
    rt.Step();
    input->TouchDown(3, {1460, 540});
    rt.Step();
    input->TouchMove(3, {100, 100});
    rt.Step();
    input->TouchUp(3, {1460, 540});
    rt.Step();
    EXPECT_EQ(rec->events, (Events{"down:3", "up:3", "down:3", "up:3", "click:3"}));

    // Lifted and put down elsewhere within one frame: the first press still gets its up.
    rec->events.clear();
    input->TouchDown(3, {1460, 540});
    input->TouchUp(3);
    input->TouchDown(3, {100, 100});
    rt.Step();
    rt.Step();
    rt.Step();
    input->TouchUp(3);
    rt.Step();
    EXPECT_EQ(rec->events, (Events{"down:3", "up:3", "click:3"}));

    // The mouse released and pressed again within one frame, on the same button: the first
    // press ends (with its click) before the second begins, which stays held.
    rec->events.clear();
    input->MouseMove({1460, 540});
    input->MouseDown(0);
    rt.Step();
    input->MouseUp(0);
    input->MouseDown(0);
    rt.Step();
    EXPECT_EQ(rec->events, (Events{"down:-1", "up:-1", "click:-1", "down:-1"}));
    input->MouseUp(0);
    rt.Step();
    EXPECT_EQ(rec->events,
              (Events{"down:-1", "up:-1", "click:-1", "down:-1", "up:-1", "click:-1"}));

    // The right and middle buttons are no fingers: they press nothing.
    rec->events.clear();
    for (int b : {1, 2}) {
        input->MouseDown(b);
        rt.Step();
        input->MouseUp(b);
        rt.Step();
    }
    EXPECT_EQ(rec->events, Events{});

    // Destroyed while held: nothing to deliver, nothing breaks.
    input->TouchDown(3, {1460, 540});
    rt.Step();
    Destroy(button->gameObject());
    rt.Step();
    input->TouchUp(3);
    rt.Step();
}

TEST_F(UiEventTest, EachFingerIsRoutedOnItsOwn) {
    Image* wheel = MakeImage("wheel", root, {-500, 0}, {400, 400});
    auto* wheelPress = wheel->gameObject()->AddComponent<PressRecorder>();
    auto* wheelDrag = wheel->gameObject()->AddComponent<DragRecorder>();
    Image* pedal = MakeImage("pedal", root, {500, 0}, {200, 200});
    auto* pedalPress = pedal->gameObject()->AddComponent<PressRecorder>();
    rt.System<EventSystem>().SetDragThreshold(0);

    input->TouchDown(1, {460, 540});
    rt.Step();
    input->TouchDown(2, {1460, 540});
    input->TouchMove(1, {470, 560});
    rt.Step();
    input->TouchUp(2);
    input->TouchMove(1, {480, 580});
    rt.Step();
    EXPECT_EQ(pedalPress->events, (Events{"down:2", "up:2", "click:2"}));
    EXPECT_EQ(wheelPress->events, (Events{"down:1"}));
    EXPECT_EQ(wheelDrag->events, (Events{"begin:1", "drag:1", "drag:1"}));
    ASSERT_EQ(wheelDrag->positions.size(), 2u);
    ExpectNear(wheelDrag->positions[1], {480, 580});

    // The second finger going down on the wheel does not disturb the first one's press.
    input->TouchDown(2, {440, 520});
    rt.Step();
    input->TouchUp(1);
    rt.Step();
    input->TouchUp(2);
    rt.Step();
    // Both fingers end over the wheel, so each gets its click (a drag on the pressed object
    // itself does not cancel the click).
    EXPECT_EQ(wheelPress->events,
              (Events{"down:1", "down:2", "up:1", "click:1", "up:2", "click:2"}));
    EXPECT_EQ(wheelDrag->events.back(), "end:1");
}

TEST_F(UiEventTest, DragThresholdAndDragsThatTakeOverAPress) {
    // A button inside a dragged list: dragging the list ends the button's press.
    Image* list = MakeImage("list", root, {0, 0}, {600, 600});
    auto* listDrag = list->gameObject()->AddComponent<DragRecorder>();
    Image* item = MakeImage("item", list->transform(), {0, 0}, {200, 100});
    auto* itemPress = item->gameObject()->AddComponent<PressRecorder>();

    input->TouchDown(0, {960, 540});
    rt.Step();
    input->TouchMove(0, {960, 546});  // below the default 10 px
    rt.Step();
    EXPECT_TRUE(listDrag->events.empty());
    input->TouchMove(0, {960, 560});
    rt.Step();
    EXPECT_EQ(listDrag->events, (Events{"begin:0", "drag:0"}));
    EXPECT_EQ(itemPress->events, (Events{"down:0", "up:0"}));
    input->TouchUp(0, {960, 540});
    rt.Step();
    EXPECT_EQ(itemPress->events.size(), 2u);  // no click after the drag
    EXPECT_EQ(listDrag->events.back(), "end:0");

    rt.System<EventSystem>().SetDragThreshold(0);
    listDrag->events.clear();
    input->TouchDown(0, {960, 540});
    rt.Step();
    input->TouchMove(0, {961, 540});
    rt.Step();
    EXPECT_EQ(listDrag->events, (Events{"begin:0", "drag:0"}));
    input->TouchUp(0);
    rt.Step();
}

TEST_F(UiEventTest, EventTriggerEntriesSeeTheirPointer) {
    Image* wheel = MakeImage("wheel", root, {0, 0}, {400, 400});
    auto* trigger = wheel->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        return [&log, what](PointerEventData& e) {
            log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) +
                          "," + std::to_string(static_cast<int>(e.pressPosition.x)));
        };
    };
    trigger->Add(EventTriggerType::PointerDown, note("down"));
    trigger->Add(EventTriggerType::Drag, note("drag"));
    trigger->Add(EventTriggerType::PointerUp, note("up"));
    rt.System<EventSystem>().SetDragThreshold(0);
    input->TouchDown(5, {900, 540});
    rt.Step();
    input->TouchMove(5, {920, 600});
    rt.Step();
    input->TouchUp(5, {940, 620});
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 900,900", "drag 920,900", "up 940,900"}));
}

TEST_F(UiEventTest, AlphaThresholdLetsTouchesThroughTransparentPixels) {
    Image* below = MakeImage("below", root, {0, 0}, {200, 200});
    auto* belowRec = below->gameObject()->AddComponent<PressRecorder>();
    Image* zone = MakeImage("zone", root, {0, 0}, {200, 200});
    auto* zoneRec = zone->gameObject()->AddComponent<PressRecorder>();
    PixelImage disc(64, 64);
    disc.FillCircle({32, 32}, 32, Color::white());
    SpriteAtlas atlas;
    atlas.Add("disc", disc);
    atlas.Build();
    zone->SetSprite(atlas.Find("disc"));
    zone->SetAlphaHitTestMinimumThreshold(0.1f);

    Tap(0, {960, 540});  // the disc's middle
    Tap(0, {865, 445});  // its transparent corner
    EXPECT_EQ(zoneRec->events.size(), 3u);
    EXPECT_EQ(belowRec->events, (Events{"down:0", "up:0", "click:0"}));
}

TEST_F(UiEventTest, MouseClicksHoversAndCountsClicksOnTheRealClock) {
    Image* img = MakeImage("btn", root, {0, 0}, {200, 200});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    int lastCount = 0;
    button->onClick().AddListener([&] { ++clicks; });
    auto* rec = img->gameObject()->AddComponent<PressRecorder>();

    input->MouseMove({100, 100});
    rt.Step();
    input->MouseMove({960, 540});
    rt.Step();
    EXPECT_EQ(img->tint(), button->colors().highlightedColor);
    input->MouseDown(0);
    rt.Step();
    EXPECT_EQ(img->tint(), button->colors().pressedColor);
    input->MouseUp(0);
    rt.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec->events, (Events{"down:-1", "up:-1", "click:-1"}));

    // Two presses within 0.3 s of real time count as a double click, also while play is frozen.
    Time::SetTimeScale(0);
    struct Counter : Component, IPointerClickHandler {
        int* out;
        void OnPointerClick(PointerEventData& e) override { *out = e.clickCount; }
    };
    img->gameObject()->AddComponent<Counter>()->out = &lastCount;
    input->MouseDown(0);
    rt.Step();
    input->MouseUp(0);
    rt.Step();
    EXPECT_EQ(lastCount, 2);
    rt.RunFor(0.4);
    input->MouseDown(0);
    rt.Step();
    input->MouseUp(0);
    rt.Step();
    EXPECT_EQ(lastCount, 1);

    input->MouseMove({100, 100});
    rt.Step();
    EXPECT_EQ(img->tint(), button->colors().normalColor);
}
