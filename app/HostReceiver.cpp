/*
 * Puts one object into the scene whose component listens for the host's message and counts its own
 * updates.
 */
#include "app/HostReceiver.h"

#include "engine/core/Engine.h"
#include "engine/platform/Host.h"

using namespace engine;

namespace {

// Shows that the host's launch string arrived, and hands control back when asked to.
class LaunchLog : public Component {
  public:
    int returnAfterFrames = -1;

    void Awake() override {
        Runtime::Current().System<HostBridge>().AddReceiver(
            this, kHostReceiverMethod,
            [](std::string_view text) { Log::Info("Launch string: {0}", Log::Outside(text)); });
    }
    void Update() override {
        // Counting starts only with a limit of 0 or more. The count rises before the comparison,
        // so 3 returns control in the third update and 0 matches none.
        if (returnAfterFrames < 0 || ++frames_ != returnAfterFrames) return;
        Log::Info("Handing control back to the host after frame {0}", frames_);
        Runtime::Current().System<HostBridge>().ReturnToHost(false);
    }

  private:
    int frames_ = 0;
};

}  // namespace

void BuildHostReceiver(int returnAfterFrames) {
    // Set after the component exists, so `Awake` must not rely on it.
    GameObject::Create(kHostReceiverObject)->AddComponent<LaunchLog>()->returnAfterFrames =
        returnAfterFrames;
}
