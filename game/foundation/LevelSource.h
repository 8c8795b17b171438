#pragma once
// LevelSource: the plain-text form of a level that people edit (tools/levels/README.md describes it),
// read into and written from a LevelDefinition.

#include <string>
#include <string_view>

#include "game/foundation/LevelDefinition.h"

class LevelSource {
public:
    LevelSource() = delete;

    // Reads a level text. On failure returns false and sets `error` to "line N: what"; `level` is
    // then unspecified. The text's shape is checked here; LevelManager::Validate checks the values.
    static bool Parse(std::string_view text, LevelDefinition& level, std::string& error);

    // The text of a level; Parse gives the same record back.
    static std::string Write(const LevelDefinition& level);
};
