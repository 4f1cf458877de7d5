#pragma once
// A text panel of a development scene that shows numbers read from the scene each frame: the
// scene gives it a function that writes the lines into a buffer. It knows nothing of what it
// shows.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace content {

class DevReadout : public engine::Component {
  public:
    engine::Ref<engine::Text> text;
    // Writes the readout into the (cleared) buffer.
    std::function<void(std::string&)> fill;

    // After the frame's updates, so it shows this frame's values.
    void LateUpdate() override;

    // A panel of `size` with its text, `top` below the top of `canvas`, at `x` across it (0
    // against the left edge, 0.5 in the middle, 1 against the right edge).
    static DevReadout* Build(engine::Transform* canvas, float x, engine::Vector2 size,
                             float top = kMargin, int fontSize = kFontSize);

    static constexpr float kMargin = 20;
    static constexpr int kFontSize = 26;
    // Appends printf-style text to `out`.
    static void Append(std::string& out, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

  private:
    std::string buffer_;
};

}  // namespace content
