/*
 * Attempts the CJK font load once and keeps the outcome, so a failed load logs one error and later
 * calls return null.
 */
#include "engine/ui/SystemFonts.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/FreeTypeFont.h"

namespace engine {

std::shared_ptr<Font> SystemFonts::cjk() {
    if (!cjk_ && !tried_) {
        tried_ = true;
        std::string error;
        cjk_ = FreeTypeFont::LoadSystemCjk(&error);
        if (!cjk_) Log::Error(error);
    }
    return cjk_;
}

}  // namespace engine
