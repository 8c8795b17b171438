#pragma once
// Animals: the English names of the 114 animals (also the localisation keys of their captions; ids
// 78 to 114 repeat earlier names, and "Clownfish " keeps its trailing blank), and the emoji each is
// drawn from, tinted where no emoji fits the animal.

#include <map>
#include <string>

#include "engine/core/Math.h"

// Responsibility: the animals' names and pictures.
class Animals {
public:
    static const std::map<int, std::string> names;

    // The name of an id; empty for an unknown one.
    static std::string Name(int id);
    // The emoji of an id (a paw for an unknown one) and the tint it is drawn with.
    static std::string Emoji(int id);
    static engine::Color Tint(int id);
    // The sprite of the animal in colour (registered on first use).
    static std::string Sprite(int id);
};
