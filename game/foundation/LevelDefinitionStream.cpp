#include "game/foundation/LevelDefinitionStream.h"

std::optional<LevelDefinition> LevelDefinitionStream::Read(const std::vector<uint8_t>&, std::string& error)
{
    error = "object-graph streams are not available in this build yet";
    return std::nullopt;
}

std::vector<uint8_t> LevelDefinitionStream::Write(const LevelDefinition&)
{
    return {};
}
