// The loading scene's bar and its hand-over to the scene the store names.

#include "frame/MenuTestKit.h"
#include "game/frame/Loading.h"

namespace menutest {
namespace {

// Puts a tiny scene in place of a real one as the target, so the hand-over can be tested without
// building a drive.
struct LoadingScene : MenuFixture {
    static constexpr int kProbe = 5;
    LoadingScene() {
        // Registered before any load asks for the number. The object the scene creates is the
        // proof that its builder ran.
        rt->scenes().Register(kProbe, "Probe", [] { GameObject::Create("ProbeContent"); });
    }
    // Looks the bar up afresh and gives null once the loading scene is gone, so a test never keeps
    // a pointer across the switch.
    Loading* Bar() {
        GameObject* go = GameObject::Find("Loading");
        return go ? go->GetComponent<Loading>() : nullptr;
    }
};

TEST_F(LoadingScene, TheBarClimbsWithTheLoadWaitsAtItsProgressThenRunsToAHundred) {
    // The load reports 0.5 for its first 80 frames, then that it is ready.
    rt->scenes().SetProgressSource([](int frames) { return frames < 80 ? 0.5f : 0.9f; });
    Store().sceneID = kProbe;
    rt->scenes().LoadScene("Loading");
    rt->Step();
    ASSERT_NE(Bar(), nullptr);
    std::vector<int> shown;
    // The limit of 400 frames ends the loop if the switch never comes; the scene name checked
    // after it then fails.
    while (rt->scenes().activeScene().name == "Loading" && shown.size() < 400) {
        Loading* bar = Bar();
        shown.push_back(bar->displayProgress);
        // The width is 15.64 per point: 782 at 50 and 1564 at 100, the full width of the track.
        EXPECT_NEAR(bar->rectTrans->sizeDelta().x,
                    15.64f * static_cast<float>(bar->displayProgress), 1e-3f);
        EXPECT_EQ(bar->rectTrans->sizeDelta().y, 23);
        rt->Step();
    }
    ASSERT_EQ(rt->scenes().activeScene().name, "Probe");
    ASSERT_GE(shown.size(), 100u);
    // The bar may stand still but not jump, even when the reported progress leaps from 0.5 to
    // ready.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i] - shown[i - 1], 1) << "frame " << i;
    // It climbed to 50 and waited there for the load, then ran on to 100 before the switch.
    EXPECT_GE(std::count(shown.begin(), shown.end(), 50), 20);
    EXPECT_EQ(shown.back(), 100);
    // Everything before the last 50 frames stays at or below 50, so those 50 must be exactly 51 to
    // 100. That leaves no pause on the final run, and the full bar is shown for one frame before
    // the switch.
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end() - 50), 50);
    EXPECT_NE(GameObject::Find("ProbeContent"), nullptr);
}

TEST_F(LoadingScene, ASceneNumberWithoutASceneLeadsBackToTheMenu) {
    // No scene is registered under 9. The loading scene must log this once and open the menu
    // instead of waiting for a load that cannot happen.
    Store().sceneID = 9;
    rt->scenes().LoadScene("Loading");
    RunUntilScene("Main");
    EXPECT_EQ(rt->scenes().activeScene().name, "Main");
    EXPECT_EQ(log.Count("No scene has build index 9: back to the menu"), 1);
}

TEST_F(LoadingScene, ItsPartsAreThePictureTheWordsAndTheBarInItsTrack) {
    Store().sceneID = kProbe;
    rt->scenes().LoadScene("Loading");
    rt->Step();
    EXPECT_NE(Find("Canvas/Img_bg"), nullptr);
    GameObject* words = Find("Canvas/Text_loading");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetComponent<Text>()->text(), "加载中");
    GameObject* track = Find("Canvas/BarParent");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->transformAs<RectTransform>()->sizeDelta(), (Vector2{1564, 23}));
    // The component sits on the object named Loading but resizes the Bar inside the track.
    EXPECT_EQ(Bar()->rectTrans.get(), Find("Canvas/BarParent/Bar")->transformAs<RectTransform>());
}

}  // namespace
}  // namespace menutest
