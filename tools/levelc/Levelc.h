#pragma once
// Levelc: the level compiler's commands: level source texts to level resources and back, with the
// same checks the game applies when it loads a level.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class Levelc {
public:
    Levelc() = delete;

    // Runs one command line (without the program name); returns the exit code. Messages go to `out`
    // (results) and `err` (failures).
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // A level text to resource bytes; false with `error` when the text is not a playable level.
    static bool Compile(std::string_view text, std::vector<uint8_t>& bytes, std::string& error);
    // Resource bytes to a level text; false with `error` when they are not a playable level.
    static bool Decompile(const std::vector<uint8_t>& bytes, std::string& text, std::string& error);
};
