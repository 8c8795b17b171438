/*
 * Turns a level number into a background id, the id into a theme word, and the word into the name
 * of a registered template. The loaders register the templates themselves before looking one up,
 * so callers need no setup call. Bad ids travel through as empty strings and end as a null
 * template.
 */
#include "game/level/BackgroundManager.h"

#include <array>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "game/foundation/Constans.h"
#include "game/level/BackgroundTheme.h"

namespace {

// The position is the theme index, so the order fixes which id shows which theme. The words must
// match the names in BackgroundTheme's table exactly, or the template builds a bare root.
constexpr std::array<const char*, BackgroundManager::THEMES> THEME_NAMES{
    "Water", "Tropics", "Jungle", "Snow",   "Desert", "Ocean", "Magic", "Treasure",    "China",
    "Mountains", "Auntum", "Egypt", "Canyon", "Amazon", "Aztec", "Lava", "Yellowstone", "Sahara"};

const std::string PREFIX = "CGBackgrounds/Background";

} // namespace

int BackgroundManager::BackgroundIdForLevel(int levelNumber)
{
    // The first entry that is not below the level wins, which relies on ascending entries. If they
    // began 20, 40, level 20 would give id 0 and level 21 id 1.
    for (int i = 0; i < static_cast<int>(Constans::backgrounds.size()); ++i) {
        if (Constans::backgrounds[static_cast<size_t>(i)] >= levelNumber) {
            return i;
        }
    }
    return 0;
}

std::string BackgroundManager::ThemeAt(int index)
{
    if (index < 0 || index >= THEMES) {
        return {};
    }
    return THEME_NAMES[static_cast<size_t>(index)];
}

std::string BackgroundManager::Theme(int backgroundId)
{
    if (backgroundId < 0 || backgroundId >= BACKGROUND_IDS) {
        return {};
    }
    if (backgroundId <= 17) {
        return ThemeAt(backgroundId);
    }
    // The general rule below would give index 0, Water, for this id.
    if (backgroundId == 18) {
        return "Desert";
    }
    // For example, 19 gives index 1, Tropics, and 33 gives index 15, Lava.
    return ThemeAt(backgroundId - 18); // 19..33 repeat Tropics .. Lava
}

std::string BackgroundManager::LandscapeName(int backgroundId)
{
    std::string theme = Theme(backgroundId);
    return theme.empty() ? std::string() : PREFIX + theme + "Landscape";
}

std::string BackgroundManager::PortraitName(int backgroundId)
{
    std::string theme = Theme(backgroundId);
    return theme.empty() ? std::string() : PREFIX + theme + "Portrait";
}

const engine::Resources::TemplateFactory* BackgroundManager::LoadBackgroundLandscape(int backgroundId)
{
    return Load(LandscapeName(backgroundId));
}

const engine::Resources::TemplateFactory* BackgroundManager::LoadBackgroundPortrait(int backgroundId)
{
    return Load(PortraitName(backgroundId));
}

const engine::Resources::TemplateFactory* BackgroundManager::Load(const std::string& name)
{
    // An id out of range ends here quietly; the warning below is for a valid theme without a
    // template.
    if (name.empty()) {
        return nullptr;
    }
    RegisterTemplates();
    const engine::Resources::TemplateFactory* factory = engine::Resources::FindTemplate(name);
    if (factory == nullptr) {
        // The set lives across calls, and insert reports true only for a new name, so a repeated
        // load does not fill the log.
        static std::set<std::string> warned;
        if (warned.insert(name).second) {
            engine::log::Warning("Background template '{}' is not registered; the level shows its sky colour", name);
        }
    }
    return factory;
}

void BackgroundManager::RegisterTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char* theme : THEME_NAMES) {
            std::string t = theme;
            // The theme word is captured by value because the factory runs long after this loop
            // has ended.
            engine::Resources::RegisterTemplate(PREFIX + t + "Landscape", [t] { return BackgroundTheme::Build(t, true); });
            engine::Resources::RegisterTemplate(PREFIX + t + "Portrait", [t] { return BackgroundTheme::Build(t, false); });
        }
    });
}
