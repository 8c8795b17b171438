/*
 * Keeps one process-wide slot for the social-network kit, so that Get() and Set() act on the same
 * kit.
 */
#include "platform/social/SocialRegistry.h"

#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"
#include "platform/social/StandInSocialNetwork.h"

namespace platform::social {

namespace {
kit::KitSlot<SocialKit>& Slot()
{
    // A function-local static is built on the first call, so it is ready however early another
    // file's static initialisation asks.
    static kit::KitSlot<SocialKit> slot([] {
        StandInSocialNetwork::Options options;
        options.script = kit::KitScripts::For("social");
        return std::make_unique<StandInSocialNetwork>(std::move(options));
    });
    return slot;
}
} // namespace

SocialKit& SocialRegistry::Get()
{
    return Slot().Get();
}

std::unique_ptr<SocialKit> SocialRegistry::Set(std::unique_ptr<SocialKit> kit)
{
    return Slot().Set(std::move(kit));
}

} // namespace platform::social
