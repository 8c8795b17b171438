/*
 * Records every link it is handed, then passes it to SDL only when the engine has a window and the
 * CI variable does not say otherwise.
 */
#include "platform/links/DesktopLinkOpener.h"

#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/http/Http.h"

namespace platform::links {

namespace {

// Unset, empty, "false" and "0" count as not CI; another value, even "no", counts as CI.
bool UnderCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::string_view(ci) != "false" && std::string_view(ci) != "0";
}

bool InWindow()
{
    engine::Engine* engine = engine::Engine::Current();
    return engine != nullptr && engine->Window() != nullptr;
}

} // namespace

bool DesktopLinkOpener::OpenChecked(const std::string& url)
{
    opened.push_back(url);
    // Only this form goes to the log; SDL gets the full link.
    std::string shown = http::Http::WithoutQuery(url);
    if (!InWindow() || UnderCi()) {
        engine::log::Info("Link recorded (not opened without a window): {}", shown);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log::Warning("Link {} could not be opened: {}", shown, SDL_GetError());
        return false;
    }
    engine::log::Info("Link opened: {}", shown);
    return true;
}

} // namespace platform::links
