/*
 * Checks the tables that turn an objective id into a sprite name. The HUD and the windows have
 * separate tables and separate index functions, so an index from one must not be used with the
 * other. Monsters have a third table, looked up by kind. A lookup outside a table gives an empty
 * name and a log line.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/board/BoardArt.h"
#include "game/level/ObjectiveIcons.h"
#include "support/QuietLog.h"

namespace {

TEST(ObjectiveIconsTest, TheHudAndTheWindowsIndexTheirOwnTables)
{
    struct Case {
        int id;
        int hud;
        int window;
    };
    // An index of -1 means that the table has no picture for the id. Id 1006 is in the windows
    // table alone, at 13, which is why 1007 to 1009 sit one place further on there than in the
    // HUD.
    const Case cases[] = {
        {0, 0, -1},     {1, 1, 1},      {7, 7, 7},       {1002, 8, 8},    {501, 9, 9},     {451, 10, 10},
        {1003, 11, 11}, {1004, 12, 12}, {1006, -1, 13},  {1007, 13, 14},  {1008, 14, 15},  {1009, 15, 16},
        {1001, -1, -1}, {1005, -1, -1}, {8, -1, -1},     {999, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ObjectiveIcons::HudIndex(c.id), c.hud);
        EXPECT_EQ(ObjectiveIcons::WindowIndex(c.id), c.window);
    }
    const auto& hud = ObjectiveIcons::HudSprites();
    const auto& windows = ObjectiveIcons::WindowSprites();
    ASSERT_EQ(hud.size(), 16u);
    ASSERT_EQ(windows.size(), 17u);
    // Entry 13: the cage in the HUD, the green tile in the windows; the pieces share the board's art.
    EXPECT_EQ(hud[13], "objective/cage");
    EXPECT_EQ(windows[13], "objective/green_tiles");
    EXPECT_EQ(windows[14], "objective/cage");
    EXPECT_EQ(hud[3], BoardArt::PieceSprite(3));
    EXPECT_EQ(windows[3], BoardArt::PieceSprite(3));
}

TEST(ObjectiveIconsTest, MonstersAreTheBoardsPicturesAndNothingIsReadOutsideATable)
{
    const auto& monsters = ObjectiveIcons::MonsterSprites();
    ASSERT_EQ(monsters.size(), 9u);
    // A set drops duplicates, so a size of 9 proves that no two kinds share a picture.
    EXPECT_EQ(std::set<std::string>(monsters.begin(), monsters.end()).size(), 9u);
    for (int kind = 1; kind <= 9; ++kind) {
        EXPECT_EQ(ObjectiveIcons::Monster(monsters, kind), BoardArt::MonsterSprite(kind));
    }
    QuietLog quiet;
    engine::log::Capture log;
    EXPECT_EQ(ObjectiveIcons::Monster(monsters, 0), "");
    EXPECT_EQ(ObjectiveIcons::Monster(monsters, 10), "");
    EXPECT_EQ(ObjectiveIcons::Monster(monsters, 10), "");
    EXPECT_EQ(ObjectiveIcons::Pick(ObjectiveIcons::HudSprites(), ObjectiveIcons::HudIndex(1234), 1234), "");
    EXPECT_EQ(ObjectiveIcons::Pick(ObjectiveIcons::HudSprites(), ObjectiveIcons::HudIndex(1234), 1234), "");
    // Five failed lookups leave three lines, for kind 0, kind 10 and id 1234; the repeats of 10
    // and 1234 add nothing.
    EXPECT_EQ(log.Lines().size(), 3u); // once per kind
}

} // namespace
