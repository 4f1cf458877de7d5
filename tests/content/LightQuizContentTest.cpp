// The light-use quiz's authored content: both layouts hold every object its components look
// up (and waking them names nothing missing), and the spoken clips and sounds exist and are
// speech, not silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/lightquiz/LightQuizScene.h"
#include "content/voice/VoiceClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/cockpit/UI_Button.h"
#include "game/lightquiz/LightQuizTexts.h"

using namespace engine;

namespace {

// Where the quiz's components look, from the canvas: each path, and how many children (with
// a button each, unless 0) it must hold.
struct Looked {
    // Relative to the canvas, whose own name is left out, because the test hands it to Find on the
    // canvas transform.
    const char* path;
    // 0 means that the children are not looked at, not that there are none: Dashboard/Img_0_1_2
    // has 0, yet the next two rows name children of it.
    int buttons;
};
const Looked kLooked[] = {
    {"Dashboard/Img_0_1_2", 0},
    {"Dashboard/Img_0_1_2/Img_Left", 0},
    {"Dashboard/Img_0_1_2/Img_Right", 0},
    {"Dashboard/Img_3_4", 0},
    {"Dashboard/Img_3_4/Rotate/Knob/Btn_Fog", 0},
    {"Dashboard/RightUp", 5},
    {"Dashboard/btnDouble", 0},
    {"Question/btnStart", 0},
    {"Question/Bg/textQues", 0},
    {"Question/Bg/btnTiShi", 0},
    {"Question/Bg/btnReTry", 0},
    {"Question/Bg/btnUp", 0},
    {"Question/Bg/btnDown", 0},
    {"TitleUp/btn_Teacher", 0},
    {"TitleUp/btn_Exam", 0},
    {"TitleUp/btn_Practise", 0},
    {"TitleUp/btn_Car", 0},
    {"TitleUp/btn_Light", 0},
    {"TitleUp/btn_Back", 0},
    {"TitleUp/ImgExam/BtnList", 10},
    {"Tutorial/BtnList_0_1_2", 10},
    {"Tutorial/BtnList_3_4", 10},
    {"Tutorial/EndPanel/Btn", 0},
    {"Tutorial/EndPanelTishi/Btn", 0},
    {"Tutorial/EndPanelTishi/Text", 0},
    {"CarChange/Img_Up/Btn_back", 0},
    {"CarChange/BtnList", 5},
    {"Obj_Rules/Image", 0},
    {"Obj_Rules/Btn_Close", 0},
};

// Each layout gets its own log and runtime, so errors from one cannot show up in the other. The
// log is declared before the runtime, so it exists while the runtime is built and outlives it.
TEST(LightQuizContent, BothLayoutsHoldEveryLookedUpNameAndWakeWithoutErrors) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "Light_V" : "Light_H");
        LogCapture log;
        Runtime rt;
        rt.System<InputSystem>().UseScriptedSource();
        UiSystem::Get();
        content::RegisterLightQuizScenes(rt.scenes());
        const int index = portrait ? content::kLightScenePortrait : content::kLightSceneLandscape;
        // Ties the registered name to the index constant, since the scene is loaded by index
        // below.
        EXPECT_EQ(rt.scenes().BuildIndexOf(portrait ? content::kLightScenePortraitName
                                                    : content::kLightSceneLandscapeName),
                  index);
        rt.scenes().LoadNow(index);
        rt.RunFrames(3);
        // Checked after three frames, so that errors logged while loading and during the first
        // updates are both seen. The message is built only on failure, when there is at least one
        // error for front() to return.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();

        Transform* canvas = GameObject::Find("Canvas")->transform();
        for (const Looked& l : kLooked) {
            Transform* t = canvas->Find(l.path);
            ASSERT_NE(t, nullptr) << l.path;
            if (l.buttons == 0) continue;
            // The count is exact, so an extra child fails as a missing one does.
            ASSERT_EQ(t->childCount(), l.buttons) << l.path;
            for (Transform* child : t->children())
                EXPECT_NE(child->gameObject()->GetComponent<Button>(), nullptr) << child->name();
        }
        // The rotary switch: off, side lights, dipped beam, and the knob with the fog button.
        Transform* rotary = canvas->Find("Dashboard/Img_3_4/Rotate");
        // Asserted first because the next check takes child 3 by position. The order of the
        // children matters here, while the table above finds them by name.
        ASSERT_EQ(rotary->childCount(), 4);
        EXPECT_EQ(rotary->GetChild(3)->Find("Btn_Fog")->parent(), rotary->GetChild(3));
        // The stalk: up, down, push, pull (held), return.
        Transform* stalk = canvas->Find("Dashboard/RightUp");
        // Child 3 is the pull position, which is held, so it needs this component besides the
        // Button that the table asks of each of the five children.
        EXPECT_NE(stalk->GetChild(3)->gameObject()->GetComponent<UI_Button>(), nullptr);
        // The rules list every item with its correct steps.
        std::vector<std::string> texts;
        for (Text* t :
             canvas->Find("Obj_Rules/Image")->gameObject()->GetComponentsInChildren<Text>(true))
            texts.push_back(t->text());
        // The number, full stop, space and question must stand together in a single Text, as whole
        // strings are compared. The order of the items on the panel is not checked.
        for (int i = LightQuizTexts::kFirstItem; i <= LightQuizTexts::kLastItem; ++i) {
            const std::string q = std::to_string(i) + ". " +
                                  std::string(LightQuizTexts::kQuestions[static_cast<size_t>(i)]);
            EXPECT_NE(std::find(texts.begin(), texts.end(), q), texts.end()) << q;
        }
    }
}

// Each row of the manifest is a clip name, a tab and the sentence. Blank lines and those starting
// with # are skipped and do not count towards the numbering.
TEST(LightQuizContent, TheManifestSpeaksEveryQuestionAsWritten) {
    std::ifstream in(std::string(DRIVESIM_SOURCE_DIR) + "/tools/voice/lightquiz.tsv");
    ASSERT_TRUE(in);
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        char name[8];
        // The number of sentences read so far is the index of this row: the first must be q00 and
        // the eleventh q10. A gap or a swapped row therefore fails at the name.
        std::snprintf(name, sizeof name, "q%02zu", texts.size());
        EXPECT_EQ(line.substr(0, tab), name);
        // Everything after the first tab belongs to the sentence, so a second tab or a trailing
        // space would break the exact comparison below.
        texts.push_back(line.substr(tab + 1));
    }
    // Must hold before the loop, which indexes kQuestions by the rows read.
    ASSERT_EQ(texts.size(), static_cast<size_t>(LightQuizTexts::kCount));
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], LightQuizTexts::kQuestions[i]) << i;
}

// Loud enough to be heard: the peak of a spoken clip or a sound.
constexpr int kAudiblePeak = 2000;

// Takes the largest distance from zero on either side. The work is done in int because the lowest
// sample, -32768, gives 32768, which 16 bits cannot hold. A clip without samples gives 0 and so
// fails the loudness checks.
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples())
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Clip names follow the manifest's pattern, q and two digits. The spoken clips must pass both a
// length and a loudness check; the three sounds are checked for loudness only.
TEST(LightQuizContent, EveryClipIsSpeechLongerThanHalfASecond) {
    for (int i = 0; i < LightQuizTexts::kCount; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "q%02d", i);
        AudioClipPtr clip = content::VoiceClip("lightquiz", name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.5f) << name;
        EXPECT_GT(Peak(*clip), kAudiblePeak) << name;
    }
    for (const char* sound : {"sounds/lightquiz_click.wav", "sounds/lightquiz_ticker.wav",
                              "sounds/lightquiz_fail.wav"}) {
        const std::string path = Assets::Require(sound);
        ASSERT_FALSE(path.empty()) << sound;
        AudioClipPtr clip = AudioClip::LoadWav(path);
        ASSERT_NE(clip, nullptr) << sound;
        EXPECT_GT(Peak(*clip), kAudiblePeak) << sound;
    }
}

}  // namespace
