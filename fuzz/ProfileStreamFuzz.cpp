// Reads arbitrary bytes as the save file the way the game does at start-up (the profile stream, then
// CheckNewFields), and for every profile that loads checks that the save written from it loads back
// to the same profile and the same bytes: whatever the game accepts it must also be able to keep.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        engine::log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    std::optional<Profile> profile = ProfileStream::Read(bytes, error);
    if (!profile) {
        return 0;
    }
    profile->CheckNewFields();
    const std::vector<uint8_t> saved = ProfileStream::Write(*profile);
    std::optional<Profile> again = ProfileStream::Read(saved, error);
    if (!again) {
        std::fprintf(stderr, "a saved profile does not load: %s\n", error.c_str());
        std::abort();
    }
    again->CheckNewFields();
    if (!(*again == *profile)) {
        std::fprintf(stderr, "a saved profile loads back different\n");
        std::abort();
    }
    if (ProfileStream::Write(*again) != saved) {
        std::fprintf(stderr, "a saved profile changes on a second save\n");
        std::abort();
    }
    return 0;
}
