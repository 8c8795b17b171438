#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

int ClassMeta::MemberIndex(std::string_view member) const
{
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Object* Graph::Find(int32_t id) const
{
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

bool Graph::Add(Object object)
{
    const auto [it, inserted] = index.emplace(object.id, static_cast<uint32_t>(objects.size()));
    if (!inserted) {
        return false;
    }
    objects.push_back(std::move(object));
    return true;
}

} // namespace platform::nrbf
