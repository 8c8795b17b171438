#pragma once
// The storage behind a kit's registry: one kit of an interface, made by the stand-in's factory on
// first use, replaceable by a scripted kit. A kit's registry (BackendRegistry, SocialRegistry, ...)
// wraps one of these with its own Get() and Set().

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::kit {

// Responsibility: holds the one kit of interface `Kit` that the game reaches.
template <typename Kit>
class KitSlot {
public:
    using Factory = std::function<std::unique_ptr<Kit>()>;

    explicit KitSlot(Factory makeStandIn) : makeStandIn(std::move(makeStandIn)) {}

    // The current kit; the stand-in is made on first use.
    Kit& Get()
    {
        std::lock_guard lock(mutex);
        if (!kit) {
            kit = makeStandIn();
        }
        return *kit;
    }
    // Puts a kit in place and returns the previous one (null if none was made). With null, the next
    // Get() makes the stand-in again.
    std::unique_ptr<Kit> Set(std::unique_ptr<Kit> replacement)
    {
        std::lock_guard lock(mutex);
        return std::exchange(kit, std::move(replacement));
    }
    bool Made() const
    {
        std::lock_guard lock(mutex);
        return kit != nullptr;
    }

private:
    mutable std::mutex mutex;
    Factory makeStandIn;
    std::unique_ptr<Kit> kit;
};

} // namespace platform::kit
