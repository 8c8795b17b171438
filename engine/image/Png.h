#pragma once
// PNG decoding and encoding for pictures kept in the data folder (profile pictures and the like) and
// for screenshots. Decoded pictures come back as RGBA32 surfaces; damaged or oversized input is
// refused with a log line.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/art/Surface.h"

namespace engine::image {

class Png {
public:
    // Pictures wider or higher than this are refused: they come from outside and would only waste memory.
    static constexpr int MAX_SIDE = 4096;

    static art::SurfacePtr Decode(std::span<const uint8_t> bytes);
    static art::SurfacePtr Load(const std::filesystem::path& file);

    // Empty on failure.
    static std::vector<uint8_t> Encode(SDL_Surface* surface);
    // Writes through a temporary file and a rename, so a crash never leaves half a picture.
    static bool Save(SDL_Surface* surface, const std::filesystem::path& file);
};

} // namespace engine::image
