#pragma once
// The declared type of a class member or array element (BinaryTypeEnum and its additional info).

#include <cstdint>
#include <string>

#include "platform/nrbf/Format.h"

namespace platform::nrbf {

struct MemberType {
    BinaryType binaryType = BinaryType::OBJECT;
    PrimitiveType primitive = PrimitiveType::NONE; // PRIMITIVE and PRIMITIVE_ARRAY
    std::string className;                         // SYSTEM_CLASS and CLASS
    int32_t libraryId = 0;                         // CLASS
};

} // namespace platform::nrbf
