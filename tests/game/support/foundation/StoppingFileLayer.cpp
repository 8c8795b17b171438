/*
 * Passes file operations to the POSIX layer until a counted step reaches stopAt, then refuses
 * everything until Restart. Step is the gate for the four changing operations; Exists and Read
 * check the stopped flag but do not count.
 */
#include "game/support/foundation/StoppingFileLayer.h"

#include "platform/storage/PosixFileLayer.h"

namespace fixtures {

namespace {
platform::storage::PosixFileLayer& Real()
{
    return platform::storage::PosixFileLayer::Instance();
}
} // namespace

bool StoppingFileLayer::Step()
{
    if (stopped)
        return false;
    // Counting starts at zero: with stopAt 2, steps 0 and 1 run and the third fails. The default
    // of -1 is never reached.
    if (steps++ == stopAt) {
        stopped = true;
        return false;
    }
    return true;
}

bool StoppingFileLayer::Exists(const std::filesystem::path& path)
{
    return !stopped && Real().Exists(path);
}

std::optional<std::vector<uint8_t>> StoppingFileLayer::Read(const std::filesystem::path& path)
{
    if (stopped)
        return std::nullopt;
    return Real().Read(path);
}

bool StoppingFileLayer::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes)
{
    // Worked out before Step, which advances the counter and sets stopped. Later writes then leave
    // no bytes, while the stopping one leaves half, rounded down: 2 of 5.
    const bool stopsHere = !stopped && steps == stopAt;
    if (!Step()) {
        if (stopsHere) // torn: half of the bytes reached the disk
            Real().Write(path, bytes.first(bytes.size() / 2));
        return false;
    }
    return Real().Write(path, bytes);
}

bool StoppingFileLayer::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A stop here skips the rename entirely, leaving the target as it was; only writes can be left
    // half done.
    return Step() && Real().Rename(from, to);
}

bool StoppingFileLayer::Remove(const std::filesystem::path& path)
{
    return Step() && Real().Remove(path);
}

bool StoppingFileLayer::SyncFolder(const std::filesystem::path& folder)
{
    return Step() && Real().SyncFolder(folder);
}

} // namespace fixtures
