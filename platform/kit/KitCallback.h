#pragma once
// Callbacks that cannot outlive their owner. A kit keeps no raw pointer to a scene object: the caller
// hands a callback bound to an engine::Ref (or a weak_ptr for plain objects), and a reply whose owner
// is gone by the time it runs is dropped. Listeners are held through tokens that unregister when they
// are destroyed.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace platform::kit {

// A callback that calls fn(owner, args...) while the owner exists and does nothing once it is gone.
template <typename T, typename Fn>
auto Bind(engine::Ref<T> owner, Fn fn)
{
    return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) {
        if (T* o = owner.Get()) {
            fn(*o, std::forward<decltype(args)>(args)...);
        }
    };
}

template <typename T, typename Fn>
auto Bind(std::weak_ptr<T> owner, Fn fn)
{
    return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) {
        if (std::shared_ptr<T> o = owner.lock()) {
            fn(*o, std::forward<decltype(args)>(args)...);
        }
    };
}

// Responsibility: unregisters one listener when it is destroyed or reset. Move-only.
class ListenerToken {
public:
    ListenerToken() = default;
    explicit ListenerToken(std::function<void()> remove) : remove(std::move(remove)) {}
    ListenerToken(ListenerToken&& other) noexcept : remove(std::exchange(other.remove, {})) {}
    ListenerToken& operator=(ListenerToken&& other) noexcept
    {
        if (this != &other) {
            Reset();
            remove = std::exchange(other.remove, {});
        }
        return *this;
    }
    ListenerToken(const ListenerToken&) = delete;
    ListenerToken& operator=(const ListenerToken&) = delete;
    ~ListenerToken() { Reset(); }

    void Reset()
    {
        if (auto r = std::exchange(remove, {})) {
            r();
        }
    }
    bool Active() const { return static_cast<bool>(remove); }

private:
    std::function<void()> remove;
};

// Responsibility: a kit's list of listeners of one notification, called on the main thread.
// A token may outlive the list (it then does nothing); a listener may drop itself or others while
// being notified.
template <typename... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] ListenerToken Add(Listener listener)
    {
        uint64_t id = state->nextId++;
        state->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        std::weak_ptr<State> weak = state;
        return ListenerToken([weak, id] {
            if (auto s = weak.lock()) {
                auto& e = s->entries;
                e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
            }
        });
    }

    // A listener bound to an owner: not called once the owner is gone, even if its token lingers.
    template <typename T, typename Fn>
    [[nodiscard]] ListenerToken Add(engine::Ref<T> owner, Fn fn)
    {
        return Add(Listener(Bind(std::move(owner), std::move(fn))));
    }

    void Notify(Args... args)
    {
        // A copy: listeners added while notifying wait for the next notification, removed ones are
        // skipped.
        std::vector<Entry> current = state->entries;
        for (const Entry& entry : current) {
            if (IsRegistered(entry.id)) {
                (*entry.listener)(args...);
            }
        }
    }

    size_t Count() const { return state->entries.size(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
    };

    bool IsRegistered(uint64_t id) const
    {
        const auto& e = state->entries;
        return std::any_of(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; });
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace platform::kit
