#pragma once
// A record read from a stream, with the presence of its members.

#include "platform/nrbf/BindReport.h"

namespace platform::nrbf {

template <class T>
struct Loaded {
    T record{};
    // Presence of the root's members.
    BindReport report;
};

} // namespace platform::nrbf
