// Mission titles on one line, in English and through the localisation service.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/LocalizationManager.h"
#include "game/map/MissionsTexts.h"
#include "support/QuietLog.h"

namespace {

// Pins down the exact mission texts, reward labels and counter colours returned for given ids,
// including ids that have no mission. The first test asks for titles before it has made an engine
// or a localisation manager, then builds both and switches language, so the order of its steps
// matters. The other two tests compare the results of static calls and set nothing up.
TEST(MissionsTextsTest, TitleNoSpaceingPerTypeInEnglishAndInATable)
{
    // Ids 1 to 9 have a title; 0, 10 and a negative id give an empty string. The loop runs before
    // this test creates a LocalizationManager, so the English text has to come without one.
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
    // The German table holds just the key for type 6, so type 2 further down finds no entry and
    // returns its bare key. It must be registered before LoadLanguage("de") asks for it.
    engine::Resources::RegisterText("Localization/game_de", "MISSION_TITLE_NOS_COLLECT_BUTTERFLY;Schmetterlingseffekt");
    auto* manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    manager->LoadLanguage("en");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(6), "Butterfly Effect");
    manager->LoadLanguage("de");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(6), "Schmetterlingseffekt");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(2), "MISSION_TITLE_NOS_PASS_LEVELS_FIRSTTIME") << "a missing key shows itself";
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(11), "");
    // The registration is made through the class, not the local engine, so it is undone here to
    // keep the table away from later tests.
    engine::Resources::Unregister("Localization/game_de");
}


TEST(MissionsTextsTest, TitlesDescriptionsWarningsAndCautionsInEnglish)
{
    // Title may break over two lines where the one-line form has a space: type 3 has a newline
    // before "Stars", while type 8 stays on one line.
    EXPECT_EQ(MissionsTexts::Title(3), "Rain of\nStars");
    EXPECT_EQ(MissionsTexts::Title(8), "Tweet Tweet");
    EXPECT_EQ(MissionsTexts::Title(0), "");
    EXPECT_EQ(MissionsTexts::Descryption(2), "<#197cd3>Beat <#78B637>Levels on the first try<#197cd3> to earn Prizes!");
    // Markup is part of the compared string. Each letter of "Rainbows" has its own colour tag, and
    // the six colours start over at "w", which has the same purple as "R".
    EXPECT_EQ(MissionsTexts::Descryption(5),
              "<#197cd3>Fire as many <#872993>R<#146efb>a<#138e38>i<#fdeb35>n<#fd9b28>b<#e92519>o<#872993>w<#146efb>s"
              "<#197cd3> as possible to earn Prizes!");
    EXPECT_EQ(MissionsTexts::Descryption(10), "");
    // The warning depends on the type: type 4 threatens all progress since the start, type 6 just
    // the recent part.
    EXPECT_EQ(MissionsTexts::LossAversionInfo(4),
              "Are You Sure?\nYou'll lose <#eb0069>ALL</color> progress\nsince the beginning\nof Wild Fury!");
    EXPECT_EQ(MissionsTexts::LossAversionInfo(6), "Are You Sure?\nYou'll lose your recent\nprogress in Butterfly Effect!");
    EXPECT_EQ(MissionsTexts::CautionText(0), "Only new levels count towards this mission");
    EXPECT_EQ(MissionsTexts::CautionText(2), "This level does not count towards mission progress");
    EXPECT_EQ(MissionsTexts::CautionText(3), "");
    EXPECT_EQ(MissionsTexts::CautionText(-1), "");
}

TEST(MissionsTextsTest, RewardLabelsAndCounterColours)
{
    using R = MISSION_REWARD_TYPE;
    // Lives are given in minutes and shown in whole hours from 60 up, so 90 gives "1h" and 45
    // gives "45m". Items show a count just above one, hence "" for 1 and "x3" for 3, while coins
    // show the bare number even for 1.
    const std::tuple<R, int, const char*> labels[] = {
        {R::UNLIMITED_LIVES, 90, "1h"}, {R::UNLIMITED_LIVES, 45, "45m"}, {R::UNLIMITED_LIVES, 60, "1h"},
        {R::PWP_HAMMER, 1, ""},         {R::PWP_HAMMER, 3, "x3"},        {R::COINS, 250, "250"},
        {R::COINS, 1, "1"},             {R::BOOSTER_BOMBSx3, 2, "x2"},
    };
    for (const auto& [type, value, text] : labels)
        EXPECT_EQ(MissionsTexts::RewardLabel(type, value), text) << ToInt(type) << " " << value;

    using C = MissionsColors::Rgba;
    // Types share colours in groups: 1, 3 and 8; 4 and 9; 5 and 6; 7 stands alone.
    const std::pair<int, C> colours[] = {
        {1, {229, 159, 46, 255}}, {3, {229, 159, 46, 255}}, {8, {229, 159, 46, 255}}, {4, {218, 57, 9, 255}},
        {9, {218, 57, 9, 255}},   {5, {171, 30, 14, 255}},  {6, {171, 30, 14, 255}},  {7, {13, 93, 188, 255}},
    };
    for (const auto& [type, colour] : colours)
        EXPECT_EQ(MissionsColors::CounterColor(type), colour) << type;
}

} // namespace
