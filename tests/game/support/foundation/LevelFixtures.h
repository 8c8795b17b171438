#pragma once
// Small levels for tests: the fixture sources and levels written inline as text.

#include <string>
#include <string_view>

#include "game/foundation/LevelDefinition.h"

namespace fixtures {

// The text of tests/fixtures/levels/<name>.
std::string ReadLevelText(std::string_view name);
// A level from its source text; fails the current test when the text does not parse.
LevelDefinition LevelFromText(std::string_view text);
// A plain playable 3x3 level.
LevelDefinition SmallLevel();

} // namespace fixtures
