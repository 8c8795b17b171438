#pragma once
// LevelgenCommands: the command lines of levelgen: generate (every level measured, sources, table and
// report written to a folder), check (the shipped levels against every rule and the bot) and play.

#include <iosfwd>
#include <string>
#include <vector>

class LevelgenCommands {
public:
    LevelgenCommands() = delete;
    // Returns the exit code: 0 done, 1 a level failed, 2 a wrong command line or unreadable input.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
