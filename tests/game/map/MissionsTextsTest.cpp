// Mission titles on one line, in English and through the localisation service.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/LocalizationManager.h"
#include "game/map/MissionsTexts.h"
#include "support/QuietLog.h"

namespace {

TEST(MissionsTextsTest, TitleNoSpaceingPerTypeInEnglishAndInATable)
{
    const std::pair<int, const char*> english[] = {
        {0, ""},
        {1, "Sprinter"},
        {2, "Perfectionist"},
        {3, "Rain of Stars"},
        {4, "Wild Fury"},
        {5, "Pot of Gold"},
        {6, "Butterfly Effect"},
        {7, "Tentacles Splash"},
        {8, "Tweet Tweet"},
        {9, "Tiger's Claw"},
        {10, ""},
        {-3, ""},
    };
    for (const auto& [type, text] : english)
        EXPECT_EQ(MissionsTexts::TitleNoSpaceing(type), text) << type;

    QuietLog quiet;
    engine::Engine engine;
    engine::Resources::RegisterText("Localization/game_de", "MISSION_TITLE_NOS_COLLECT_BUTTERFLY;Schmetterlingseffekt");
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    manager->LoadLanguage("en");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(6), "Butterfly Effect");
    manager->LoadLanguage("de");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(6), "Schmetterlingseffekt");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(2), "MISSION_TITLE_NOS_PASS_LEVELS_FIRSTTIME") << "a missing key shows itself";
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(11), "");
    engine::Resources::Unregister("Localization/game_de");
}

} // namespace
