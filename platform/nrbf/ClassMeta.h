#pragma once
// The description of a stream class: its name, library and typed members, shared by every record
// of the class.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/MemberType.h"

namespace platform::nrbf {

struct ClassMeta {
    std::string name;
    bool systemClass = false;
    int32_t libraryId = 0; // 0 for system classes
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    // Index of the member, -1 when the class has none of that name.
    int MemberIndex(std::string_view member) const;
};

} // namespace platform::nrbf
