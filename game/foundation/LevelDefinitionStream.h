#pragma once
// LevelDefinitionStream: a LevelDefinition as the object-graph stream of a level resource, both ways.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/LevelDefinition.h"

class LevelDefinitionStream {
public:
    LevelDefinitionStream() = delete;

    // The record in a level resource's bytes, its fixed arrays brought to their lengths; none with
    // `error` set when the bytes are not such a stream. Values are not checked here (LevelManager).
    static std::optional<LevelDefinition> Read(const std::vector<uint8_t>& bytes, std::string& error);
    // The bytes of a level resource holding the record.
    static std::vector<uint8_t> Write(const LevelDefinition& level);
};
