// levelc: level sources to level resources and back (see tools/levels/README.md).

#include <iostream>
#include <string>
#include <vector>

#include "tools/levelc/Levelc.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return Levelc::Run(args, std::cout, std::cerr);
}
