#include "game/map/MissionsTexts.h"

#include <array>

#include "game/foundation/LocalizationManager.h"

namespace {

struct Text {
    std::string_view key;
    std::string_view english;
};

// Indexed by MISSION_TYPE - 1.
constexpr std::array<Text, 9> titlesNoSpacing = {{
    {"MISSION_TITLE_NOS_PASS_LEVELS", "Sprinter"},
    {"MISSION_TITLE_NOS_PASS_LEVELS_FIRSTTIME", "Perfectionist"},
    {"MISSION_TITLE_NOS_COLLECT_STARS", "Rain of Stars"},
    {"MISSION_TITLE_NOS_FIRE_SUPER_ANIMALS", "Wild Fury"},
    {"MISSION_TITLE_NOS_FIRE_RAINBOWS", "Pot of Gold"},
    {"MISSION_TITLE_NOS_COLLECT_BUTTERFLY", "Butterfly Effect"},
    {"MISSION_TITLE_NOS_COLLECT_OCTOPUSS", "Tentacles Splash"},
    {"MISSION_TITLE_NOS_COLLECT_BIRD", "Tweet Tweet"},
    {"MISSION_TITLE_NOS_COLLECT_TIGER", "Tiger's Claw"},
}};

} // namespace

std::string MissionsTexts::Localize(std::string_view key, std::string_view english)
{
    const LocalizationManager* manager = LocalizationManager::instance;
    return manager != nullptr ? manager->LocalizeString(std::string(key), std::string(english)) : std::string(english);
}

std::string MissionsTexts::TitleNoSpaceing(int type)
{
    if (type < 1 || type > static_cast<int>(titlesNoSpacing.size()))
        return "";
    const Text& text = titlesNoSpacing[static_cast<size_t>(type - 1)];
    return Localize(text.key, text.english);
}
