#pragma once
// The library name written for the game's own classes: one setting shared by the level resources and
// every save file. Readers accept any name and only log a mismatch, so a renamed setting never locks
// a player out of a save.

#include <string>

namespace platform::nrbf {

class GameLibrary {
public:
    static constexpr const char* DEFAULT_NAME = "GameCode, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Name();
    static void SetName(std::string name);
};

} // namespace platform::nrbf
