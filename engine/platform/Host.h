#pragma once
// The seam to the host app that embeds the simulator. The host talks to the game by sending a
// text message to a method of a named scene object (the launch string, for one); components
// register the methods they answer to. A message sent before its receiver exists waits here
// (the newest waiting message wins) and is delivered at the start of the first frame that has
// the receiver. The game hands control back with ReturnToHost, which the host side (the
// desktop app: ending the program) implements; on a phone this is where the platform's own
// bridge call would be made.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Component;

class HostBridge : public RuntimeSystem {
  public:
    using Receiver = std::function<void(std::string_view message)>;
    using ReturnHandler = std::function<void(bool flag)>;

    // `owner` answers to host messages for `method` sent to its object's name, until it is
    // destroyed or RemoveReceivers is called.
    void AddReceiver(Component* owner, std::string method, Receiver receiver);
    void RemoveReceivers(const Component* owner);

    // Host side: delivers `message` to every receiver of `method` on the first active object
    // named `objectName`, in the order they were added. When there is none yet the message
    // waits (one warning) and false is returned.
    bool Deliver(std::string_view objectName, std::string_view method, std::string_view message);
    bool hasWaitingMessage() const { return waiting_.has_value(); }

    // Game side: hands control back to the host. False, with an error logged, when no host
    // takes the call.
    bool ReturnToHost(bool flag);
    // Host side: what a return does.
    void SetReturnHandler(ReturnHandler handler) { returnHandler_ = std::move(handler); }
    bool returnRequested() const { return returnRequested_; }
    bool returnFlag() const { return returnFlag_; }

    // Before the frame's updates: hands a waiting message to its receiver once it exists.
    void OnInput(Runtime&) override;
    // After the input system, before the UI: the message is seen like a touch of this frame.
    int Order() const override { return -150; }

  private:
    struct Entry {
        Ref<Component> owner;
        std::string method;
        Receiver receiver;
    };
    struct Message {
        std::string objectName, method, text;
    };
    // Calls the receivers (only those that have started, if so asked); false when there are
    // none.
    bool Send(std::string_view objectName, std::string_view method, std::string_view message,
              bool startedOnly);

    std::vector<Entry> receivers_;
    std::optional<Message> waiting_;
    ReturnHandler returnHandler_;
    bool returnRequested_ = false;
    bool returnFlag_ = false;
};

}  // namespace engine
