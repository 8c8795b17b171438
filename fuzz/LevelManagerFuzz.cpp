// Reads arbitrary bytes as a level resource the way the game does (the level stream, then the level
// check), and for every level that is accepted checks that the resource written from it is accepted
// again with the same content and bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        engine::log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::vector<uint8_t> bytes(data, data + size);
    std::optional<LevelDefinition> level = LevelManager::ReadLevel(bytes, "fuzz input");
    if (!level) {
        return 0;
    }
    const std::vector<uint8_t> written = LevelDefinitionStream::Write(*level);
    std::optional<LevelDefinition> again = LevelManager::ReadLevel(written, "rewritten fuzz input");
    if (!again) {
        std::fprintf(stderr, "a level that was accepted is refused once written again\n");
        std::abort();
    }
    if (!(*again == *level) || LevelDefinitionStream::Write(*again) != written) {
        std::fprintf(stderr, "a level changes when written again\n");
        std::abort();
    }
    return 0;
}
