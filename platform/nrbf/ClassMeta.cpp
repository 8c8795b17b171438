/*
 * Finds a member by a linear scan with exact comparison; the first match wins.
 */
#include "platform/nrbf/ClassMeta.h"

namespace platform::nrbf {

int ClassMeta::MemberIndex(std::string_view member) const
{
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace platform::nrbf
