#pragma once
// EngineAccess: the few engine services the foundation records use (resources by name, the data
// folder, the frame time), kept in one place so the records do not depend on how the engine offers them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EngineAccess {
public:
    EngineAccess() = delete;

    // A text resource by name without extension ("Stats/levels_difficulty"); none when missing.
    static std::optional<std::string> ReadText(std::string_view name);
    // A raw-byte resource by name without extension ("Levels/level12"); none when missing.
    static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view name);
    // The application's private data folder (save files).
    static std::filesystem::path DataFolder();
    // Seconds since the previous frame.
    static float FrameDeltaTime();
};
