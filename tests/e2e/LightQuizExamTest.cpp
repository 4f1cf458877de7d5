// The light-use quiz from the menu, headless: Subject 3's first button opens the quiz through
// "Loading", an exam is answered right from item 1 to 17 through the real dashboard (with
// the spoken clips' real lengths), and the title bar's back tab leads through "Loading" back
// to the menu.

#include <string>

#include "content/lightquiz/LightQuizScene.h"
#include "frame/MenuTestKit.h"
#include "game/lightquiz/LightQuizTexts.h"
#include "game/lightquiz/UI_LS_Question.h"

namespace menutest {
namespace {

struct LightQuizExam : MenuFixture {
    static constexpr const char* kDash = "Canvas/Dashboard";

    UI_LS_Question* Question() {
        GameObject* go = Find("Canvas/Question");
        return go ? go->GetComponent<UI_LS_Question>() : nullptr;
    }
    std::string Text() { return Question()->textQues->text(); }
    void Swipe(const char* path, float dy) {
        const Vector2 from = Find(path)->transformAs<RectTransform>()->worldRect().center();
        input->TouchDown(0, from);
        rt->Step();
        for (int k = 1; k <= 4; ++k) {
            input->TouchMove(0, from + Vector2{0, dy * static_cast<float>(k) / 4});
            rt->Step();
        }
        input->TouchUp(0);
        rt->Step();
    }
    void Dipped() {
        Swipe("Canvas/Dashboard/Img_0_1_2/Img_Left", 80);
        Swipe("Canvas/Dashboard/Img_0_1_2/Img_Left", 80);
    }
    void Stalk(const char* position) { Tap(std::string(kDash) + "/RightUp/" + position); }
    void Hazard() { Tap(std::string(kDash) + "/btnDouble"); }

    // What each item wants, as a learner reads the correct steps.
    void Answer(int item) {
        switch (item) {
            case 3:
            case 13:
            case 16:  // high and dipped beam in turn
                Dipped();
                Stalk("Btn_Pull");
                Stalk("Btn_Pull");
                break;
            case 4:
            case 7:  // side lights and hazard lights
                Swipe("Canvas/Dashboard/Img_0_1_2/Img_Left", 80);
                Hazard();
                break;
            case 9:  // dipped beam, fog and hazard lights
                Dipped();
                Swipe("Canvas/Dashboard/Img_0_1_2/Img_Right", 80);
                Hazard();
                break;
            case 11:
                Dipped();
                Stalk("Btn_Push");
                break;
            case 14:
                Dipped();
                Stalk("Btn_Down");
                break;
            case 15:
                Dipped();
                Stalk("Btn_Up");
                break;
            case 17:
                break;  // every light off
            default:
                Dipped();
                break;
        }
    }
    // Steps until `done` holds; false after `seconds` of game time.
    template <typename F>
    bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50) && !done(); ++i)
            rt->Step();
        return done();
    }
};

TEST_F(LightQuizExam, FromTheMenuThroughARightExamAndBack) {
    Start();
    Launch("a|b|3|d|e|f");
    rt->RunFrames(10);
    Tap(Tab(2));
    Tap(KeSanButton(0));
    EXPECT_EQ(Store().sceneID, content::kLightSceneLandscape);
    RunUntilScene(content::kLightSceneLandscapeName);
    ASSERT_EQ(rt->scenes().activeScene().name, content::kLightSceneLandscapeName);
    rt->Step();
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    Tap("Canvas/TitleUp/btn_Exam");
    Tap("Canvas/TitleUp/ImgExam/BtnList/Exam_1");
    Tap("Canvas/Question/btnStart");
    for (int item = 1; item <= LightQuizTexts::kLastItem; ++item) {
        SCOPED_TRACE(item);
        const std::string asked(LightQuizTexts::kQuestions[static_cast<size_t>(item)]);
        // The introduction's clip is the longest; each item starts with every light off.
        ASSERT_TRUE(StepUntil([&] { return Text() == asked; }, 20));
        Answer(item);
        ASSERT_TRUE(StepUntil([&] { return Text().find("您的操作") != std::string::npos; }, 12));
        EXPECT_TRUE(Question()->isTrue);
        EXPECT_NE(Text().find("正确</color>"), std::string::npos);
    }
    // The last verdict stays: the exam is over.
    const std::string last = Text();
    rt->RunFor(4);
    EXPECT_EQ(Text(), last);
    EXPECT_EQ(Question()->index, LightQuizTexts::kLastItem);

    Tap("Canvas/TitleUp/btn_Back");
    EXPECT_EQ(rt->scenes().activeScene().name, "Loading");
    RunUntilScene("Main");
    EXPECT_EQ(rt->scenes().activeScene().name, "Main");
    EXPECT_EQ(Store().sceneID, 0);
    EXPECT_TRUE(Store().isBackMain);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
}  // namespace menutest
