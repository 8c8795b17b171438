#pragma once
// Turns the bytes of a stream into a checked record table. Nothing the bytes claim is trusted before
// it is bounds-checked; the first fault ends the read with its byte offset.

#include <cstdint>
#include <span>

#include "platform/nrbf/Expected.h"
#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Limits.h"

namespace platform::nrbf {

class Reader {
public:
    explicit Reader(Limits limits = {}) : limits(limits) {}

    // Parses up to MessageEnd (bytes after it are ignored) and resolves the references.
    Expected<Graph> Read(std::span<const uint8_t> bytes) const;

    const Limits& GetLimits() const { return limits; }

private:
    Limits limits;
};

} // namespace platform::nrbf
