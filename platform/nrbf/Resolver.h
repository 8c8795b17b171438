#pragma once
// Checks the references of a parsed record table: every MemberReference names a record of the stream
// and the root is a class record. Forward references are fine; that is why this runs after parsing.

#include <optional>

#include "platform/nrbf/Error.h"
#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

class Resolver {
public:
    static std::optional<Error> Check(const Graph& graph, size_t rootOffset);
};

} // namespace platform::nrbf
