/*
 * Tests the turn lights, the sounds and the roof label, each built alone on a bare car by its own
 * builder. The light tests turn the visible state into a string with one character per frame and
 * compare it with the expected blink, while the captured log tells how often a blink cycle began.
 * The sound tests read the play state and play position of the sources. The label tests follow the
 * text from its camera through the render texture to the two panels.
 */
#include "CarRigTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/vehicle/CarLight.h"
#include "game/vehicle/CarSouce.h"
#include "game/vehicle/CarText.h"

namespace rigtest {
namespace {

struct CarLightTest : RigFixture {
    CarLight* light = nullptr;

    // One frame runs after building, so each test begins with a light that has already started.
    CarLightTest() {
        light = content::BuildCarLights(car->transform(), content::CarRigDimensions{});
        rt.Step();
    }
    // "1" per frame while both visuals of the side are shown, "0" while both are hidden.
    std::string Pattern(bool left, int frames) {
        std::string s;
        for (int i = 0; i < frames; ++i) {
            // The state is noted before the frame is stepped. The first character is therefore
            // what the call just before Pattern left behind, with no frame in between.
            s += Shown(left);
            rt.Step();
        }
        return s;
    }
    // A side consists of two objects that must change together. If only one is shown the result is
    // '?', which occurs in no expected pattern and so fails the comparison.
    char Shown(bool left) const {
        const GameObject* a = left ? light->light_l.get() : light->light_r.get();
        const GameObject* b = left ? light->obj_light_l.get() : light->obj_light_r.get();
        if (a->activeSelf() && b->activeSelf()) return '1';
        if (!a->activeSelf() && !b->activeSelf()) return '0';
        return '?';
    }
    static std::string Blink(int on, int off, int on2) {
        return std::string(static_cast<size_t>(on), '1') +
               std::string(static_cast<size_t>(off), '0') +
               std::string(static_cast<size_t>(on2), '1');
    }
};

TEST_F(CarLightTest, BothSidesStartHidden) {
    EXPECT_FALSE(light->bl_l);
    EXPECT_FALSE(light->bl_r);
    EXPECT_EQ(Shown(true), '0');
    EXPECT_EQ(Shown(false), '0');
}

TEST_F(CarLightTest, BlinksHalfASecondOnHalfASecondOffAndHidesAtOnceWhenOff) {
    // Dropping earlier log lines makes the counts below cover this test's blinking only.
    log.Clear();
    light->OpenLight_R(true);
    EXPECT_TRUE(light->bl_r);
    EXPECT_TRUE(light->cor_r);
    // 25 frames of 0.02 seconds make the half second. In 60 frames the light is on for 25, off for
    // 25 and on again for the last 10.
    EXPECT_EQ(Pattern(false, 60), Blink(25, 25, 10));
    EXPECT_EQ(Shown(true), '0');
    // One line is logged at the start of each cycle, here at frame 0 and at frame 50.
    EXPECT_EQ(log.Count("Light_R_IE"), 2);

    light->OpenLight_R(false);
    EXPECT_FALSE(light->bl_r);
    EXPECT_FALSE(light->cor_r);
    EXPECT_EQ(Pattern(false, 60), std::string(60, '0'));
    // The count staying at 2 shows that no blink goes on unseen after the light is switched off.
    EXPECT_EQ(log.Count("Light_R_IE"), 2);
    EXPECT_EQ(log.Count("Light_L_IE"), 0);
}

TEST_F(CarLightTest, ASecondStartOnABlinkingSideRestartsTheBlink) {
    // The four lines expected below come from the starts at frames 0 and 15, and from the new
    // cycles 50 and 100 frames after the second start.
    log.Clear();
    light->OpenLight_L(true);
    Frames(15);
    // The earlier blink has 10 lit frames left at this point. If it were still running, it would
    // hide the side in the middle of the new blink's first 25 frames.
    light->OpenLight_L(true);
    // One blink, in the phase of the newer start.
    EXPECT_EQ(Pattern(true, 100), Blink(25, 25, 25) + std::string(25, '0'));
    // At the two starts and then once a second.
    EXPECT_EQ(log.Count("Light_L_IE"), 4);

    light->OpenLight_L(false);
    EXPECT_EQ(Pattern(true, 60), std::string(60, '0'));
    EXPECT_EQ(log.Count("Light_L_IE"), 4);
}

TEST_F(CarLightTest, SidesBlinkOnTheirOwn) {
    light->OpenLight_L(true);
    Frames(10);
    light->OpenLight_R(true);
    Frames(20);  // left at 30 frames: off; right at 20: on
    EXPECT_EQ(Shown(true), '0');
    EXPECT_EQ(Shown(false), '1');
    // Stopping the left side must not disturb the right one, which is 20 frames into its cycle and
    // so has 5 lit frames left before its 25 dark ones.
    light->OpenLight_L(false);
    EXPECT_EQ(Pattern(false, 30), Blink(5, 25, 0));
}

struct CarSouceTest : RigFixture {
    CarSouce* sounds = nullptr;
    CarSouceTest() {
        sounds = content::BuildCarSounds(car->transform());
        rt.Step();
    }
};

TEST_F(CarSouceTest, EverySourceHasItsGeneratedClip) {
    struct Case {
        AudioSource* source;
        const char* clip;
        bool loop;
    };
    // The tick and the engine loop because they last as long as their state does; the other three
    // are played through once for each call.
    for (const Case& c :
         {Case{sounds->lightSouce, "signal_tick", true}, Case{sounds->hornsSouce, "horn", false},
          Case{sounds->yinqinSouce, "engine", true}, Case{sounds->shoushaSouce, "handbrake", false},
          Case{sounds->youmenSouce, "accelerator", false}}) {
        ASSERT_TRUE(c.source) << c.clip;
        ASSERT_TRUE(c.source->clip()) << c.clip;
        // Only a part of the clip's name is compared, so the generated name may carry more around
        // it.
        EXPECT_NE(c.source->clip()->name().find(c.clip), std::string::npos)
            << c.source->clip()->name();
        EXPECT_GT(c.source->clip()->length(), 0.0f);
        EXPECT_EQ(c.source->loop(), c.loop) << c.clip;
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(CarSouceTest, TickStartsOnceAndStops) {
    sounds->PlayLight(true);
    EXPECT_TRUE(sounds->lightSouce->isPlaying());
    Frames(10);
    const float into = sounds->lightSouce->time();
    EXPECT_GT(into, 0.0f);
    sounds->PlayLight(true);  // already ticking: not restarted
    // A restart would set the play position back to zero, below the value noted before the second
    // call.
    EXPECT_GE(sounds->lightSouce->time(), into);
    sounds->PlayLight(false);
    EXPECT_FALSE(sounds->lightSouce->isPlaying());
    sounds->PlayLight(false);
    EXPECT_FALSE(sounds->lightSouce->isPlaying());
}

TEST_F(CarSouceTest, HornAndHandBrakePlayFromTheStartEngineAndAcceleratorSwitch) {
    // Played again, each starts over.
    sounds->PlayHorns();
    sounds->PlayShousha();
    Frames(5);
    EXPECT_GT(sounds->hornsSouce->time(), 0.0f);
    EXPECT_GT(sounds->shoushaSouce->time(), 0.0f);
    // Both sounds are still under way here, so a position of zero right after the calls can only
    // come from a new start.
    sounds->PlayHorns();
    sounds->PlayShousha();
    EXPECT_FLOAT_EQ(sounds->hornsSouce->time(), 0.0f);
    EXPECT_FLOAT_EQ(sounds->shoushaSouce->time(), 0.0f);
    EXPECT_TRUE(sounds->hornsSouce->isPlaying());
    EXPECT_TRUE(sounds->shoushaSouce->isPlaying());

    sounds->PlayYinqin(true);
    EXPECT_TRUE(sounds->bl_yinqin);
    EXPECT_TRUE(sounds->yinqinSouce->isPlaying());
    sounds->PlayYinqin(false);
    EXPECT_FALSE(sounds->bl_yinqin);
    EXPECT_FALSE(sounds->yinqinSouce->isPlaying());

    sounds->PlayYoumen(true);
    Frames(5);
    // A repeated call starts the accelerator sound over, unlike the tick, which plays on.
    sounds->PlayYoumen(true);
    EXPECT_FLOAT_EQ(sounds->youmenSouce->time(), 0.0f);
    sounds->PlayYoumen(false);
    EXPECT_FALSE(sounds->youmenSouce->isPlaying());
}

TEST_F(RigFixture, LabelShowsTheFilmedTextOnItsTwoPanels) {
    CarText* label = content::BuildCarLabel(car->transform(), content::CarRigDimensions{});
    rt.Step();
    // The checks stop the test here if they fail, since the camera and its texture are
    // dereferenced next.
    ASSERT_TRUE(label->cameraText);
    const auto& target = label->cameraText->targetTexture();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 256);
    EXPECT_EQ(target->height(), 256);
    EXPECT_EQ(target->depth(), 24);
    ASSERT_EQ(label->objTex->transform()->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* renderer =
            label->objTex->transform()->GetChild(i)->gameObject()->GetComponent<MeshRenderer>();
        const auto material = renderer->sharedMaterial();
        // Both panels must show the very texture the label camera renders into; an equal but
        // separate texture would stay without the text.
        EXPECT_EQ(material->GetTexture(Material::kBaseMap), target);
        EXPECT_EQ(material->renderQueue(), Material::kGeometryQueue + 2000);
    }
    // Only the label camera films the text.
    EXPECT_EQ(label->cameraText->cullingMask(), 1 << content::kCarLabelLayer);

    Info().CarText = false;
    // The setting reaches the panels through this call, so whoever changes CarText has to call it
    // afterwards.
    label->SetCarTextView();
    EXPECT_FALSE(label->objTex->activeSelf());
    Info().CarText = true;
    label->SetCarTextView();
    EXPECT_TRUE(label->objTex->activeSelf());
}

TEST_F(RigFixture, ACarWithoutALabelObjectIgnoresTheLabelView) {
    auto* label = car->AddComponent<CarText>();
    rt.Step();
    // The setting is on, which is the case that would reach for the label object. With none there
    // the call must pass without logging an error.
    Info().CarText = true;
    label->SetCarTextView();
    EXPECT_FALSE(label->objTex);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace rigtest
