/*
 * Gives a binding pass its guards. Target and the two typed lookups turn a reference into an
 * object or fail, a Visit keeps the object's id on the current path and charges it, and Charge
 * holds the copies to a budget set by the stream's length. Faults leave as a thrown BindFailure,
 * so callers need not test these results; the library check only logs.
 */
#include "platform/nrbf/BindContext.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace platform::nrbf {

BindContext::BindContext(const Graph& graph, const Limits& limits, std::string expectedLibrary)
    : graph(graph), limits(limits), expectedLibrary(std::move(expectedLibrary))
{
    // The clamp to 2^40 keeps the product below clear of 64-bit overflow. With the default limits
    // a 40,000-byte stream may make 16,384 + 4 * 40,000 = 176,384 elements, and from 2,093,056
    // bytes on the maximum of 8,388,608 applies.
    const int64_t input = static_cast<int64_t>(std::min<size_t>(graph.inputBytes, size_t{1} << 40));
    budget = std::min(limits.maxBoundElements, limits.boundElementsAllowance + limits.boundElementsPerInputByte * input);
}

void BindContext::Fail(size_t offset, std::string message)
{
    throw BindFailure{offset, std::move(message)};
}

// Only ids on the current path count as a cycle, so an object shared by two members is bound twice
// and charged twice. The push comes last: when a check throws, the destructor does not run, so the
// path must still be unchanged.
BindContext::Visit::Visit(BindContext& context, const Object& object) : context(context)
{
    if (std::find(context.path.begin(), context.path.end(), object.id) != context.path.end()) {
        Fail(object.offset, fmt::format("reference cycle through object {}", object.id));
    }
    if (static_cast<int>(context.path.size()) >= context.limits.maxBindingDepth) {
        Fail(object.offset, fmt::format("objects nested deeper than {}", context.limits.maxBindingDepth));
    }
    context.Charge(1, object.offset);
    context.path.push_back(object.id);
}

BindContext::Visit::~Visit()
{
    context.path.pop_back();
}

void BindContext::Charge(int64_t count, size_t offset)
{
    // Spending exactly the budget passes, and nothing is given back when an object ends.
    bound += count;
    if (bound > budget) {
        Fail(offset, fmt::format("binding copies more than {} objects and elements, the most a stream of {} bytes may make",
                                 budget, graph.inputBytes));
    }
}

const Object& BindContext::Target(const Value& value, size_t offset, std::string_view what) const
{
    if (!value.IsReference()) {
        Fail(offset, fmt::format("{} holds a primitive where an object belongs", what));
    }
    const Object* object = graph.Find(value.reference);
    if (object == nullptr) {
        Fail(offset, fmt::format("{} refers to undefined object {}", what, value.reference));
    }
    return *object;
}

const ClassObject& BindContext::ClassTarget(const Object& object, std::string_view what) const
{
    const ClassObject* c = object.AsClass();
    if (c == nullptr) {
        Fail(object.offset, fmt::format("{} refers to object {}, which is not a class record", what, object.id));
    }
    return *c;
}

const ArrayObject& BindContext::ArrayTarget(const Object& object, std::string_view what) const
{
    const ArrayObject* a = object.AsArray();
    if (a == nullptr) {
        Fail(object.offset, fmt::format("{} refers to object {}, which is not an array", what, object.id));
    }
    return *a;
}

void BindContext::CheckLibrary(const ClassMeta& meta)
{
    // The id that last matched spares later classes the string comparison; after the first
    // mismatch the check stops for the whole pass.
    if (libraryLogged || meta.systemClass || expectedLibrary.empty() || meta.libraryId == matchingLibrary) {
        return;
    }
    const std::string_view name = graph.LibraryOf(meta);
    if (name == expectedLibrary) {
        matchingLibrary = meta.libraryId;
    } else {
        libraryLogged = true;
        engine::log::Warning("object stream: class {} belongs to library \"{}\", expected \"{}\"; reading it anyway",
                             meta.name, name, expectedLibrary);
    }
}

const std::vector<int>* BindContext::FindMemberMap(uint32_t metaIndex, const void* schema)
{
    const MapKey key{metaIndex, schema};
    if (key == lastKey) {
        return lastMap;
    }
    const auto it = memberMaps.find(key);
    if (it == memberMaps.end()) {
        return nullptr;
    }
    lastKey = key;
    lastMap = &it->second;
    return lastMap;
}

// The map is node-based, so lastMap stays valid when it rehashes. Storing a pair again replaces
// the vector in place, and references handed out before then see the new contents.
const std::vector<int>& BindContext::StoreMemberMap(uint32_t metaIndex, const void* schema, std::vector<int> map)
{
    const MapKey key{metaIndex, schema};
    auto& stored = memberMaps[key];
    stored = std::move(map);
    lastKey = key;
    lastMap = &stored;
    return stored;
}

} // namespace platform::nrbf
