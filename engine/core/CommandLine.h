#pragma once
// CommandLine turns the game binary's arguments into application settings, or into a request for
// the usage or version text, or into an error naming the bad argument.

#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace engine {

class CommandLine {
public:
    enum class Action { RUN, HELP, VERSION, ERROR };

    struct Result {
        Action action = Action::RUN;
        ApplicationSettings settings;
        std::string error;
    };

    static Result Parse(const std::vector<std::string>& arguments);
    static Result Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program);
};

} // namespace engine
