#pragma once
// What the writer emits for a class description: names, member types and, for member types of the
// game's classes, their class names (the library id is the writer's).

#include <string>
#include <vector>

#include "platform/nrbf/Format.h"

namespace platform::nrbf {

struct MemberLayout {
    std::string name;
    BinaryType type = BinaryType::PRIMITIVE;
    PrimitiveType primitive = PrimitiveType::NONE; // PRIMITIVE and PRIMITIVE_ARRAY
    std::string className;                         // SYSTEM_CLASS, and CLASS (of the game library)
};

struct ClassLayout {
    std::string name;
    bool systemClass = false;
    std::vector<MemberLayout> members;
};

} // namespace platform::nrbf
