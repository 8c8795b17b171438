#pragma once
// State of one binding pass over a record table: the path of objects being bound (to refuse cycles
// and runaway depth), the library-name check and a cache of member lookups per class description.
// Binding faults end the pass through Fail; BindRecord turns them into an Error.

#include <cstdint>
#include <functional>
#include <limits>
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
    const Limits& GetLimits() const { return limits; }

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

    // Counts objects and elements copied or made by this pass against its budget (Limits), before
    // they are allocated.
    void Charge(int64_t count, size_t offset);

    // The object a value refers to; what names which member, for errors.
    const Object& Target(const Value& value, size_t offset, std::string_view what) const;
    const ClassObject& ClassTarget(const Object& object, std::string_view what) const;
    const ArrayObject& ArrayTarget(const Object& object, std::string_view what) const;

    // Logs once per pass when a game class names another library than the setting.
    void CheckLibrary(const ClassMeta& meta);

    // Stream member index per schema member, built once per (class description, schema): Find
    // returns null until Store has been called for the pair.
    const std::vector<int>* FindMemberMap(uint32_t metaIndex, const void* schema);
    const std::vector<int>& StoreMemberMap(uint32_t metaIndex, const void* schema, std::vector<int> map);

private:
    const Graph& graph;
    const Limits& limits;
    std::string expectedLibrary;
    bool libraryLogged = false;
    int32_t matchingLibrary = 0;
    int64_t bound = 0;
    int64_t budget = 0;
    std::vector<int32_t> path;
    struct MapKey {
        uint32_t metaIndex;
        const void* schema;
        bool operator==(const MapKey&) const = default;
    };
    struct MapKeyHash {
        size_t operator()(const MapKey& k) const { return std::hash<const void*>()(k.schema) ^ (size_t{k.metaIndex} * 0x9E3779B97F4A7C15ULL); }
    };
    std::unordered_map<MapKey, std::vector<int>, MapKeyHash> memberMaps;
    // The last pair looked up: arrays of one class hit it every time.
    MapKey lastKey{std::numeric_limits<uint32_t>::max(), nullptr};
    const std::vector<int>* lastMap = nullptr;
};

} // namespace platform::nrbf
