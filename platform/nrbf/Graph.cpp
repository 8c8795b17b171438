/*
 * Maps object ids to slots in the object vector, through a direct table for small ids and a hash
 * map for the rest. Find asks the table first and then the map, since an id sent to the map early
 * may later lie within the grown table. Pointers from Find last only until the next Reserve, which
 * may move the vector.
 */
#include "platform/nrbf/Graph.h"

#include <algorithm>

namespace platform::nrbf {

void Graph::ReserveSpace(size_t count)
{
    objects.reserve(count);
    dense.reserve(count + 1);
}

const Object* Graph::Find(int32_t id) const
{
    if (id > 0 && static_cast<size_t>(id) < dense.size()) {
        const uint32_t slot = dense[static_cast<size_t>(id)];
        if (slot != 0) {
            return &objects[slot - 1];
        }
    }
    if (index.empty()) {
        return nullptr;
    }
    const auto it = index.find(id);
    return it == index.end() ? nullptr : &objects[it->second];
}

std::string_view Graph::LibraryOf(const ClassMeta& meta) const
{
    if (meta.systemClass) {
        return {};
    }
    const auto it = libraries.find(meta.libraryId);
    return it == libraries.end() ? std::string_view() : std::string_view(it->second);
}

int64_t Graph::Reserve(int32_t id, size_t offset)
{
    const auto slot = static_cast<uint32_t>(objects.size());
    if (Find(id) != nullptr) {
        return -1;
    }
    // With no objects yet the bound is 1,024, so id 1,023 goes to the table and id 1,024 to the
    // map; each object raises it by 4.
    const size_t denseLimit = 4 * (objects.size() + 256);
    if (id > 0 && static_cast<size_t>(id) < denseLimit) {
        if (static_cast<size_t>(id) >= dense.size()) {
            dense.resize(std::max<size_t>(static_cast<size_t>(id) + 1, std::min(dense.size() * 2, denseLimit)), 0);
        }
        dense[static_cast<size_t>(id)] = slot + 1;
    } else {
        index.emplace(id, slot);
    }
    Object& object = objects.emplace_back();
    object.id = id;
    object.offset = offset;
    return slot;
}

} // namespace platform::nrbf
