// Leaving from the menu: the back button hands control to the host through AppUtil.

#include "frame/MenuTestKit.h"

namespace menutest {
namespace {

using HostEntry = MenuFixture;

TEST_F(HostEntry, TheBackButtonHandsControlBackWithFalse) {
    std::vector<bool> calls;
    // Records every call, so the comparison at the end proves both the value and that the host was
    // called exactly once.
    rt->System<HostBridge>().SetReturnHandler([&](bool flag) { calls.push_back(flag); });
    Start();
    Launch("a|b|2|d|e|f");
    rt->Step();
    Tap(std::string(kSubjects) + "/Bg/ImgBg_H/Btn_back");
    EXPECT_EQ(log.Count("Back Button Pressed"), 1);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

// Follows the same path without a return handler: the press is still logged, but the hand-over
// ends in one error and no return is marked as requested.
TEST_F(HostEntry, AReturnNoHostTakesIsAnError) {
    Start();
    Launch("a|b|2|d|e|f");
    rt->Step();
    Tap(std::string(kSubjects) + "/Bg/ImgBg_H/Btn_back");
    EXPECT_EQ(log.Count("Back Button Pressed"), 1);
    // Asserted because the next line reads the first error.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("no host takes it"), std::string::npos);
    EXPECT_FALSE(rt->System<HostBridge>().returnRequested());
}

}  // namespace
}  // namespace menutest
