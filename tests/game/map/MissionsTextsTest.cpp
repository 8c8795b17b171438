// Mission titles on one line, in English and through the localisation service.
#include <gtest/gtest.h>

#include <string>

#include "game/map/MissionsTexts.h"

namespace {

TEST(MissionsTextsTest, TitleNoSpaceingPerTypeAndThroughTheLocalizer)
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

    MissionsTexts::SetLocalizer([](std::string_view key, std::string_view english) {
        return std::string(key) + "=" + std::string(english);
    });
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(6), "MISSION_TITLE_NOS_COLLECT_BUTTERFLY=Butterfly Effect");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(2), "MISSION_TITLE_NOS_PASS_LEVELS_FIRSTTIME=Perfectionist");
    EXPECT_EQ(MissionsTexts::TitleNoSpaceing(11), "");
    MissionsTexts::SetLocalizer({});
}

} // namespace
