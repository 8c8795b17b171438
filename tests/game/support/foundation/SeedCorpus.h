#pragma once
// The fuzz targets' seed corpora are the writer's output for known records: a test compares each
// seed with what the writer makes now, and NRBF_WRITE_CORPUS=1 rewrites them after a deliberate
// change of a writer.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

using Seeds = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Compares (or rewrites) fuzz/corpus/<target>/<name> for every seed.
void CheckSeedCorpus(const std::string& target, const Seeds& seeds);

} // namespace fixtures
