#pragma once
// State of one binding pass over a record table: the path of objects being bound (to refuse cycles
// and runaway depth), the library-name check and a cache of member lookups per class description.
// Binding faults end the pass through Fail; BindRecord turns them into an Error.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Limits.h"

namespace platform::nrbf {

struct BindFailure {
    size_t offset;
    std::string message;
};

class BindContext {
public:
    BindContext(const Graph& graph, const Limits& limits, std::string expectedLibrary);

    const Graph& GetGraph() const { return graph; }

    [[noreturn]] static void Fail(size_t offset, std::string message);

    // Marks an object as being bound until the guard ends; a revisit is a cycle.
    class Visit {
    public:
        Visit(BindContext& context, const Object& object);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

    private:
        BindContext& context;
    };

    // The object a value refers to; what names which member, for errors.
    const Object& Target(const Value& value, size_t offset, std::string_view what) const;
    const ClassObject& ClassTarget(const Object& object, std::string_view what) const;
    const ArrayObject& ArrayTarget(const Object& object, std::string_view what) const;

    // Logs once per pass when a game class names another library than the setting.
    void CheckLibrary(const ClassMeta& meta);

    // Stream member index per schema member, built once per (class description, schema).
    const std::vector<int>& MemberMap(uint32_t metaIndex, const void* schema, const std::function<std::vector<int>()>& build);

private:
    const Graph& graph;
    const Limits& limits;
    std::string expectedLibrary;
    bool libraryLogged = false;
    std::vector<int32_t> path;
    std::unordered_map<uint64_t, std::vector<int>> memberMaps;
    std::unordered_map<const void*, uint32_t> schemaKeys;
};

} // namespace platform::nrbf
