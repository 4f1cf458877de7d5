#pragma once
// The seam to the host app that embeds the simulator. The host talks to the game by sending a
// text message to a method of a named scene object (the launch string, for one); components
// register the methods they answer to. The game hands control back with ReturnToHost, which
// the host side (the desktop app: ending the program) implements.

#include <functional>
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
    // named `objectName`, in the order they were added. False (and a warning) when there is none.
    bool Deliver(std::string_view objectName, std::string_view method, std::string_view message);

    // Game side: hands control back to the host.
    void ReturnToHost(bool flag);
    // Host side: what a return does.
    void SetReturnHandler(ReturnHandler handler) { returnHandler_ = std::move(handler); }
    bool returnRequested() const { return returnRequested_; }
    bool returnFlag() const { return returnFlag_; }

  private:
    struct Entry {
        Ref<Component> owner;
        std::string method;
        Receiver receiver;
    };
    std::vector<Entry> receivers_;
    ReturnHandler returnHandler_;
    bool returnRequested_ = false;
    bool returnFlag_ = false;
};

}  // namespace engine
