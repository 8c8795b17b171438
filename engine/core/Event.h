#pragma once
// Event<Args...> is a list of handlers called in subscription order. Subscribing returns a token for
// Unsubscribe; a subscription tied to an owner object is dropped once that object is destroyed, so
// a handler never runs on a dead component. Handlers may subscribe and unsubscribe while it fires
// (new ones first run on the next Invoke).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Subscription {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const Subscription&) const = default;
};

namespace detail {
inline uint64_t NextSubscriptionId()
{
    static uint64_t next = 1;
    return next++;
}
} // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) { return Add(nullptr, std::move(handler)); }
    // Dropped automatically when `owner` is destroyed.
    Subscription Subscribe(const Object* owner, Handler handler) { return Add(owner, std::move(handler)); }

    // Returns whether the subscription was there.
    bool Unsubscribe(Subscription subscription)
    {
        for (auto& slot : slots) {
            if (slot.id == subscription.id && !slot.removed) {
                Remove(slot);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args)
    {
        // A handler that throws must not leave the event thinking it is still firing.
        struct Firing {
            Event& event;
            explicit Firing(Event& e) : event(e) { ++event.invoking; }
            ~Firing()
            {
                --event.invoking;
                event.Compact();
            }
        } firing(*this);
        size_t count = slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (slots[i].removed) {
                continue;
            }
            if (slots[i].hasOwner && !slots[i].owner->alive) {
                Remove(slots[i]);
                continue;
            }
            std::shared_ptr<Handler> handler = slots[i].handler;
            (*handler)(args...);
        }
    }

    // Live subscriptions (owners still alive).
    size_t Count() const
    {
        size_t n = 0;
        for (const auto& slot : slots) {
            n += (!slot.removed && (!slot.hasOwner || slot.owner->alive)) ? 1 : 0;
        }
        return n;
    }

    void Clear()
    {
        for (auto& slot : slots) {
            Remove(slot);
        }
        Compact();
    }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<detail::Lifeline> owner;
        bool hasOwner;
        bool removed;
    };

    Subscription Add(const Object* owner, Handler handler)
    {
        if (!handler) {
            return {};
        }
        Compact();
        Slot slot{detail::NextSubscriptionId(), std::make_shared<Handler>(std::move(handler)),
                  owner != nullptr ? owner->Lifeline() : nullptr, owner != nullptr, false};
        slots.push_back(std::move(slot));
        return {slots.back().id};
    }

    void Remove(Slot& slot)
    {
        slot.removed = true;
        dirty = true;
    }

    void Compact()
    {
        if (invoking > 0 || !dirty) {
            return;
        }
        std::erase_if(slots, [](const Slot& s) { return s.removed; });
        dirty = false;
    }

    std::vector<Slot> slots;
    int invoking = 0;
    bool dirty = false;
};

} // namespace engine
