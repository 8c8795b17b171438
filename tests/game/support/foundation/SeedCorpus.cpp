/*
 * Checks each seed's bytes against the file stored under its name, optionally writing that file
 * first, so a rewriting run still reads back and compares what it wrote.
 */
#include "game/support/foundation/SeedCorpus.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace fixtures {

void CheckSeedCorpus(const std::string& target, const Seeds& seeds)
{
    const std::filesystem::path folder = std::filesystem::path(GAME_SOURCE_DIR) / "fuzz/corpus" / target;
    // Only the variable's presence counts: setting it to 0 rewrites too.
    const bool rewrite = std::getenv("NRBF_WRITE_CORPUS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        const auto path = folder / name;
        if (rewrite) {
            std::filesystem::create_directories(folder);
            // The stream is a temporary that closes at the end of this statement, so the bytes are
            // flushed before the file is opened for reading.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes) << path << " is stale: run with NRBF_WRITE_CORPUS=1";
    }
}

} // namespace fixtures
