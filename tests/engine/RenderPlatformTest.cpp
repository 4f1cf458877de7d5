/*
 * Exercises the screen and the host bridge through a live Runtime. Static Screen calls read and
 * change the screen of the runtime that exists at that moment, and an attached device is told of
 * the size a request brings about. Host messages travel by object name and method name to handlers
 * that components register in Awake; a message that finds none is kept until a receiver runs. The
 * way back to the host is a single handler given a flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

// Records the last size asked for and counts the requests. It never answers with OnDeviceResized,
// so the size the test reads back was set by the request itself.
class RecordingDevice : public ScreenDevice {
  public:
    int width = 0, height = 0, calls = 0;
    void ResizeScreen(int w, int h) override {
        width = w;
        height = h;
        ++calls;
    }
};

TEST(RenderScreen, OrientationRequestTurnsTheScreenAndAlwaysCompletes) {
    Runtime rt;
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    RecordingDevice device;
    rt.System<ScreenSystem>().AttachDevice(&device);
    Screen::RequestOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(device.calls, 1);
    EXPECT_EQ(device.width, 1080);

    // Already portrait: nothing to turn, and still reported as asked.
    Screen::RequestOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(device.calls, 1);
    EXPECT_EQ(ToString(Screen::orientation()), "Portrait");

    // The user drags the window wider: the shape wins over the last request.
    rt.System<ScreenSystem>().OnDeviceResized(2400, 1080);
    // 2400 x 1080 is wider than tall, so Portrait no longer fits and the orientation becomes
    // LandscapeLeft. The request that follows swaps one landscape for the other and leaves the
    // width at 2400.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    Screen::RequestOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::width(), 2400);
}

TEST(RenderScreen, EachRuntimeStartsWithTheDefaultScreen) {
    {
        Runtime rt;
        Screen::SetSize(800, 1280);
        EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    }
    Runtime rt;
    EXPECT_EQ(Screen::width(), 1920);
}

// The handler holds `this`, so the bridge has to drop it along with the component; the first host
// test checks that by destroying one of two receivers.
class Receiver : public Component {
  public:
    std::vector<std::string> got;
    void Awake() override {
        Runtime::Current().System<HostBridge>().AddReceiver(
            this, "ReceiveParameter", [this](std::string_view s) { got.emplace_back(s); });
    }
};

TEST(RenderHost, MessageReachesTheReceiversOfTheNamedObjectOnly) {
    Runtime rt;
    auto& host = rt.System<HostBridge>();
    GameObject* util = GameObject::Create("AppUtil");
    auto* first = util->AddComponent<Receiver>();
    auto* second = util->AddComponent<Receiver>();
    auto* other = GameObject::Create("Other")->AddComponent<Receiver>();
    std::vector<std::string> order;
    // A second handler for the same component and method: one delivery must call both, so
    // `first->got` and `order` each gain an entry.
    host.AddReceiver(first, "ReceiveParameter", [&](std::string_view) { order.push_back("late"); });

    EXPECT_TRUE(host.Deliver("AppUtil", "ReceiveParameter", "a|b|2|c|d|e"));
    EXPECT_EQ(first->got, std::vector<std::string>{"a|b|2|c|d|e"});
    EXPECT_EQ(second->got.size(), 1u);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_TRUE(other->got.empty());

    // A destroyed receiver is forgotten.
    Destroy(second);
    rt.Step();
    EXPECT_TRUE(host.Deliver("AppUtil", "ReceiveParameter", "again"));
    EXPECT_EQ(first->got.size(), 2u);
}

TEST(RenderHost, MessageWithoutReceiverWaitsAndTheNewestArrivesOnce) {
    Runtime rt;
    LogCapture log;
    auto& host = rt.System<HostBridge>();
    EXPECT_FALSE(host.Deliver("AppUtil", "ReceiveParameter", "old"));
    EXPECT_FALSE(host.Deliver("AppUtil", "ReceiveParameter", "new"));
    // Two failed deliveries share one log line, and the frames spent waiting add no more, as the
    // last check of this test confirms.
    EXPECT_EQ(log.CountContaining("No receiver of host message ReceiveParameter"), 1);
    rt.RunFrames(3);
    EXPECT_TRUE(host.hasWaitingMessage());

    // An inactive object is no receiver: the message goes on waiting.
    GameObject* util = GameObject::Create("AppUtil");
    auto* receiver = util->AddComponent<Receiver>();
    util->SetActive(false);
    rt.Step();
    EXPECT_TRUE(receiver->got.empty());

    // Once it runs (its first frame), the newest message reaches it, once.
    util->SetActive(true);
    rt.Step();
    EXPECT_TRUE(receiver->got.empty());
    rt.Step();
    EXPECT_EQ(receiver->got, std::vector<std::string>{"new"});
    EXPECT_FALSE(host.hasWaitingMessage());
    rt.RunFrames(3);
    EXPECT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(log.CountContaining("No receiver"), 1);
}

TEST(RenderHost, ReturnCallReachesTheHostWithItsFlagAndFailsLoudlyWithoutOne) {
    Runtime rt;
    LogCapture log;
    auto& host = rt.System<HostBridge>();
    EXPECT_FALSE(host.ReturnToHost(true));
    EXPECT_FALSE(host.returnRequested());
    EXPECT_EQ(log.errors().size(), 1u);

    int calls = 0;
    // Starts as true so that the false seen below can only have come through the handler.
    bool flag = true;
    host.SetReturnHandler([&](bool f) {
        ++calls;
        flag = f;
    });
    EXPECT_TRUE(host.ReturnToHost(false));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(host.returnRequested());
    EXPECT_FALSE(host.returnFlag());
}

}  // namespace
