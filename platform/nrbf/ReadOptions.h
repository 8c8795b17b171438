#pragma once
// How a stream is read into a record: its limits and the expected library name.

#include <string>

#include "platform/nrbf/Limits.h"

namespace platform::nrbf {

struct ReadOptions {
    Limits limits;
    // Library name the game's classes should carry; a mismatch is only logged. Empty: the setting.
    std::string library;
};

} // namespace platform::nrbf
