#pragma once
// Ref<T> is a weak handle to an engine object: it says whether the object still exists and never
// dangles. Get() is null once the object has been destroyed (at the end of the frame of Destroy).

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : pointer(other.pointer), life(other.life)
    {
    }

    void Reset(T* object = nullptr)
    {
        pointer = object;
        life = object != nullptr ? static_cast<const Object*>(object)->Lifeline() : nullptr;
    }

    // The object, or null when it was never set or has been destroyed.
    T* Get() const { return (life && life->alive) ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Set once but the object is gone (distinguishes "destroyed" from "never set").
    bool IsDestroyed() const { return life && !life->alive; }

    // Dereferencing a destroyed object throws, which the engine reports with the calling step.
    T* operator->() const
    {
        T* p = Get();
        if (p == nullptr) {
            throw std::logic_error(IsDestroyed() ? "access to a destroyed object" : "access through an empty Ref");
        }
        return p;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <typename U>
    friend class Ref;

    T* pointer = nullptr;
    std::shared_ptr<detail::Lifeline> life;
};

} // namespace engine
