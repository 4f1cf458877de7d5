#pragma once
// The system's CJK font, opened once per runtime on first use and shared by canvas text and
// world-space text, so that both go through one face and one glyph atlas.

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

class Font;

class SystemFonts : public RuntimeSystem {
  public:
    // Noto Sans CJK SC; null (with one error line naming the package) when it is missing.
    std::shared_ptr<Font> cjk();

  private:
    std::shared_ptr<Font> cjk_;
    bool tried_ = false;
};

}  // namespace engine
