#pragma once
// The record table of one stream: every class, array and string record by its object id, the class
// metadata they use and the libraries they name. The reader builds it; the schema binder reads it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/ClassMeta.h"
#include "platform/nrbf/Object.h"
#include "platform/nrbf/Value.h"

namespace platform::nrbf {

class Graph {
public:
    struct ReferenceSite {
        int32_t id;
        size_t offset;
    };

    int32_t rootId = 0;
    // Length of the stream the table was read from: what binding it may allocate grows with it.
    size_t inputBytes = 0;
    std::vector<Object> objects;
    std::vector<ClassMeta> metas;
    std::unordered_map<int32_t, std::string> libraries;
    // Every MemberReference, so that the resolver can point at the one that dangles.
    std::vector<ReferenceSite> references;

    const Object* Find(int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    const ClassMeta& Meta(const ClassObject& object) const { return metas[object.metaIndex]; }
    // Library name of a class, "" for system classes.
    std::string_view LibraryOf(const ClassMeta& meta) const;

    // For the reader: claims a slot for an id when its record starts, so that nested records see it
    // taken; -1 when the id is already used.
    int64_t Reserve(int32_t id, size_t offset);
    void ReserveSpace(size_t count);

private:
    // Writers number objects densely from 1: those ids index a vector (slot + 1, 0 for none); ids
    // far beyond the record count go to the map, so a hostile id cannot claim memory.
    std::vector<uint32_t> dense;
    std::unordered_map<int32_t, uint32_t> index;
};

} // namespace platform::nrbf
