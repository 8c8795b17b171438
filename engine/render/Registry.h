#pragma once
// A list of the enabled components of one kind, kept by the components themselves (OnEnable adds,
// OnDisable removes), so that a system can step them each frame without walking every object.

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class Registry {
public:
    static std::vector<T*>& All()
    {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item)
    {
        auto& items = All();
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            items.push_back(item);
        }
    }
    static void Remove(T* item)
    {
        auto& items = All();
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    // A copy: stepping one item may enable or disable others.
    static std::vector<T*> Snapshot() { return All(); }
    static bool Contains(const T* item)
    {
        auto& items = All();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
};

} // namespace engine
