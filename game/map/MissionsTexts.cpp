/*
 * Turns a mission type, caution number or reward into the text or colour shown for it. Types count
 * from 1 and the tables from 0, so the text methods subtract one and go through a bounds-checked
 * lookup that yields an empty string for an unknown type. Found entries pass through Localize,
 * which falls back to the English text. The tables depend on position, so a new mission type needs
 * a row at the same place in each table of nine.
 */
#include "game/map/MissionsTexts.h"

#include <array>

#include "game/foundation/LocalizationManager.h"

namespace {

// The views point at string literals, which live as long as the program, so the tables can be
// constexpr and own nothing.
struct Text {
    std::string_view key;
    std::string_view english;
};

// Indexed by MISSION_TYPE - 1.
constexpr std::array<Text, 9> titles = {{
    {"MISSION_TITLE_PASS_LEVELS", "Sprinter"},
    {"MISSION_TITLE_PASS_LEVELS_FIRSTTIME", "Perfectionist"},
    {"MISSION_TITLE_COLLECT_STARS", "Rain of\nStars"},
    {"MISSION_TITLE_FIRE_SUPER_ANIMALS", "Wild\nFury"},
    {"MISSION_TITLE_FIRE_RAINBOWS", "Pot of\nGold"},
    {"MISSION_TITLE_COLLECT_BUTTERFLY", "Butterfly\nEffect"},
    {"MISSION_TITLE_COLLECT_OCTOPUSS", "Tentacles\nSplash"},
    {"MISSION_TITLE_COLLECT_BIRD", "Tweet Tweet"},
    {"MISSION_TITLE_COLLECT_TIGER", "Tiger's\nClaw"},
}};

// The same order as `titles`, with spaces in place of the line breaks, for use inside a sentence.
// These have keys of their own because a translation may break its lines elsewhere.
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

// A colour tag holds until the next one, so each highlighted word is followed by a tag that
// returns to the base colour.
constexpr std::array<Text, 9> descriptions = {{
    {"MISSION_DESCRYPTION_PASS_LEVELS", "<#197cd3>Complete <#ffc72d>Levels<#197cd3> in under the time limit to earn Prizes!"},
    {"MISSION_DESCRYPTION_PASS_LEVELS_FIRSTTIME",
     "<#197cd3>Beat <#78B637>Levels on the first try<#197cd3> to earn Prizes!"},
    {"MISSION_DESCRYPTION_COLLECT_STARS", "<#197cd3>Collect <#ffc72d>Stars<#197cd3> to earn Prizes!"},
    {"MISSION_DESCRYPTION_FIRE_SUPER_ANIMALS",
     "<#197cd3>Fire as many <#f14d4b>Super Animals<#197cd3> as possible to earn Prizes!"},
    {"MISSION_DESCRYPTION_FIRE_RAINBOWS",
     "<#197cd3>Fire as many "
     "<#872993>R<#146efb>a<#138e38>i<#fdeb35>n<#fd9b28>b<#e92519>o<#872993>w<#146efb>s<#197cd3> as possible to "
     "earn Prizes!"},
    {"MISSION_DESCRYPTION_COLLECT_BUTTERFLY",
     "<#197cd3>Gather as many <#f14d4b>Butterflies<#197cd3> as you can to earn Prizes!"},
    {"MISSION_DESCRYPTION_COLLECT_OCTOPUSS",
     "<#197cd3>Gather as many <#197cd3>Octopuses<#197cd3> as you can to earn Prizes!"},
    {"MISSION_DESCRYPTION_COLLECT_BIRD", "<#197cd3>Gather as many <#ffc72d>Birds<#197cd3> as you can to earn Prizes!"},
    {"MISSION_DESCRYPTION_COLLECT_TIGER",
     "<#197cd3>Gather as many <#ff6607>Tigers<#197cd3> as you can to earn Prizes!"},
}};

// Indexed directly by the caution 0 to 2 from CanLevelIncreaseMissionProgress, although the keys
// count from 1: caution 0 is MISSION_CAUTION_1.
constexpr std::array<Text, 3> cautions = {{
    {"MISSION_CAUTION_1", "Only new levels count towards this mission"},
    {"MISSION_CAUTION_2", "Only levels with fewer than 3 stars count towards this mission"},
    {"MISSION_CAUTION_3", "This level does not count towards mission progress"},
}};

// Null for an index outside the table. The index is signed so that type 0, which arrives as -1, is
// caught before the cast.
template <size_t N>
const Text* Entry(const std::array<Text, N>& table, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? &table[static_cast<size_t>(index)] : nullptr;
}

} // namespace

std::string MissionsTexts::Localize(std::string_view key, std::string_view english)
{
    const LocalizationManager* manager = LocalizationManager::instance;
    return manager != nullptr ? manager->LocalizeString(std::string(key), std::string(english)) : std::string(english);
}

std::string MissionsTexts::Title(int type)
{
    const Text* t = Entry(titles, type - 1);
    return t != nullptr ? Localize(t->key, t->english) : "";
}

std::string MissionsTexts::TitleNoSpaceing(int type)
{
    const Text* t = Entry(titlesNoSpacing, type - 1);
    return t != nullptr ? Localize(t->key, t->english) : "";
}

std::string MissionsTexts::Descryption(int type)
{
    const Text* t = Entry(descriptions, type - 1);
    return t != nullptr ? Localize(t->key, t->english) : "";
}

// Fire-super-animals has its own warning because a lost level resets that mission's whole count,
// while the others lose what the current level would have added.
std::string MissionsTexts::LossAversionInfo(int type)
{
    std::string text =
        type == ToInt(MISSION_TYPE::FIRE_SUPER_ANIMALS)
            ? Localize("LOSS_AVERSION_2", "Are You Sure?\nYou'll lose <#eb0069>ALL</color> progress\nsince the "
                                          "beginning\nof MISSION_TITLE!")
            : Localize("LOSS_AVERSION_1", "Are You Sure?\nYou'll lose your recent\nprogress in MISSION_TITLE!");
    const std::string title = TitleNoSpaceing(type);
    const std::string_view mark = "MISSION_TITLE";
    // The title goes in after localisation, so a translation can place the mark anywhere, or more
    // than once. For type 4 the English text ends in "of Wild Fury!". The search resumes behind
    // the inserted title, so the loop ends even if a title contained the mark itself.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + title.size()))
        text.replace(at, mark.size(), title);
    return text;
}

std::string MissionsTexts::CautionText(int caution)
{
    const Text* t = Entry(cautions, caution);
    return t != nullptr ? Localize(t->key, t->english) : "";
}

std::string MissionsTexts::RewardLabel(MISSION_REWARD_TYPE type, int value)
{
    if (type == MISSION_REWARD_TYPE::COINS)
        return std::to_string(value);
    // The value is in minutes. From 60 on it shows whole hours: 45 gives "45m", 60 gives "1h" and
    // 120 gives "2h".
    if (type == MISSION_REWARD_TYPE::UNLIMITED_LIVES)
        return value < 60 ? std::to_string(value) + "m" : std::to_string(value / 60) + "h";
    return value > 1 ? "x" + std::to_string(value) : "";
}

MissionsColors::Rgba MissionsColors::CounterColor(int type)
{
    switch (static_cast<MISSION_TYPE>(type)) {
    case MISSION_TYPE::FIRE_SUPER_ANIMALS:
    case MISSION_TYPE::COLLECT_TIGER: return {218, 57, 9, 255};
    case MISSION_TYPE::FIRE_RAINBOWS:
    case MISSION_TYPE::COLLECT_BUTTERFLY: return {171, 30, 14, 255};
    case MISSION_TYPE::COLLECT_OCTOPUSS: return {13, 93, 188, 255};
    // Shared by both pass-levels missions, the stars and the bird mission, as well as by unknown
    // types.
    default: return {229, 159, 46, 255};
    }
}
