/*
 * Records each share in memory and in the log, then copies the text to the clipboard if the
 * running engine has a window.
 */
#include "platform/share/DesktopShareSheet.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace platform::share {

void DesktopShareSheet::Share(const std::string& text, const std::string& title, const std::string& subject)
{
    // Keeps the latest 100 shares, oldest first: the 101st drops the one at the front.
    if (shares.size() >= 100) {
        shares.erase(shares.begin());
    }
    shares.push_back({text, title, subject});
    engine::log::Info("Share \"{}\" ({}): {}", title, subject, text);
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine or window the clipboard is left alone; the share is already recorded by
    // then.
    if (engine != nullptr && engine->Window() != nullptr) {
        if (SDL_SetClipboardText(text.c_str()) == 0) {
            engine::log::Info("The shared text is on the clipboard");
        } else {
            engine::log::Warning("The shared text could not go to the clipboard: {}", SDL_GetError());
        }
    }
}

} // namespace platform::share
