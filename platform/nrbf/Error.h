#pragma once
// Why a stream could not be read or bound, and where in its bytes that was found.

#include <cstddef>
#include <string>

namespace platform::nrbf {

struct Error {
    size_t offset = 0;
    std::string message;

    std::string ToString() const { return "at byte " + std::to_string(offset) + ": " + message; }
};

} // namespace platform::nrbf
