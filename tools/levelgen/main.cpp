// levelgen: generates, measures and checks the game's levels (see tools/levels/README.md).
//   levelgen generate --seed 1 [--jobs N] [--levels A-B] --hand tools/levels --out DIR
//   levelgen check [--jobs N] [--levels A-B] tools/levels resources/Levels
//   levelgen play N FILE [PLAYS]     plays a level source by the bot and prints the pass curve
//   levelgen design N BASE OUT       lines a scripted level's pieces and queues up with its tips
//   levelgen sweep RESOURCES [PLAYS] times PLAYS bot plays of every level on the workers

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelgen/Commands.h"

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return LevelgenCommands::Run(args, std::cout, std::cerr);
}
