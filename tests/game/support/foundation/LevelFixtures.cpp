/*
 * Turns level source text, from a fixture file or written inline, into a LevelDefinition through
 * the game's own parser, reporting problems as test failures.
 */
#include "game/support/foundation/LevelFixtures.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "game/foundation/LevelSource.h"

namespace fixtures {

std::string ReadLevelText(std::string_view name)
{
    std::ifstream in(std::string(GAME_TEST_FIXTURES) + "/levels/" + std::string(name), std::ios::binary);
    // The test goes on after this failure, and an unopened file then gives an empty string.
    EXPECT_TRUE(in.good()) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

LevelDefinition LevelFromText(std::string_view text)
{
    LevelDefinition level;
    std::string error;
    // A failed parse is reported but does not stop the caller, which gets the level as the parser
    // left it.
    EXPECT_TRUE(LevelSource::Parse(text, level, error)) << error;
    return level;
}

LevelDefinition SmallLevel()
{
    return LevelFromText(R"(boardDim 3
moves 10
star1 1
star2 2
star3 3
availableChips 1 2 3
objective1 CHIP_RED 5
isTile:
# # #
# # #
# # #
chipId:
? ? ?
? ? ?
? ? ?
)");
}

} // namespace fixtures
