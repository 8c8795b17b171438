#pragma once
// BackgroundManager: which picture a level is drawn over. The 34 background ids (one per map section)
// share 18 themes; each theme has a portrait and a landscape template under
// "CGBackgrounds/Background" + theme + "Portrait" or "Landscape".

#include <string>

#include "engine/core/Resources.h"

// Responsibility: maps a level to its background id and an id to its theme's templates.
class BackgroundManager {
public:
    static constexpr int BACKGROUND_IDS = 34;
    static constexpr int THEMES = 18;

    // The smallest id whose section ends at or after the level; 0 beyond the last section.
    static int BackgroundIdForLevel(int levelNumber);
    // The theme word of an id ("Auntum" as the resources spell it); empty outside 0..33.
    static std::string Theme(int backgroundId);
    // The theme of index 0..17 in id order (Water .. Sahara); empty outside.
    static std::string ThemeAt(int index);
    static std::string LandscapeName(int backgroundId);
    static std::string PortraitName(int backgroundId);

    // The template of the id's theme, or null: outside 0..33 nothing is loaded; a theme whose template
    // is not registered is warned about once.
    static const engine::Resources::TemplateFactory* LoadBackgroundLandscape(int backgroundId);
    static const engine::Resources::TemplateFactory* LoadBackgroundPortrait(int backgroundId);

    // Registers the 36 templates (once; the art of a theme is made when it is first built).
    static void RegisterTemplates();

private:
    static const engine::Resources::TemplateFactory* Load(const std::string& name);
};
