/*
 * Looks up each recorded reference, then the root, and returns the first fault with its byte
 * offset, or nullopt if there is none.
 */
#include "platform/nrbf/Resolver.h"

#include <fmt/format.h>

namespace platform::nrbf {

std::optional<Error> Resolver::Check(const Graph& graph, size_t rootOffset)
{
    for (const auto& site : graph.references) {
        if (graph.Find(site.id) == nullptr) {
            return Error{site.offset, fmt::format("reference to object {} that the stream never defines", site.id)};
        }
    }
    const Object* root = graph.Root();
    // An undefined root has no record offset to report, so the caller's rootOffset is used.
    if (root == nullptr) {
        return Error{rootOffset, fmt::format("root object {} is never defined", graph.rootId)};
    }
    if (root->AsClass() == nullptr) {
        return Error{root->offset, fmt::format("root object {} is not a class record", graph.rootId)};
    }
    return std::nullopt;
}

} // namespace platform::nrbf
