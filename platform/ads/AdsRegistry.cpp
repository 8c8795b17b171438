/*
 * Sends every access through one process-wide slot, whose factory makes a StandInAds with the
 * "ads" script.
 */
#include "platform/ads/AdsRegistry.h"

#include "platform/ads/StandInAds.h"
#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"

namespace platform::ads {

namespace {
kit::KitSlot<AdsKit>& Slot()
{
    // Constructed on the first call, so it does not depend on static initialisation order.
    static kit::KitSlot<AdsKit> slot([] { return std::make_unique<StandInAds>(kit::KitScripts::For("ads")); });
    return slot;
}
} // namespace

AdsKit& AdsRegistry::Get() { return Slot().Get(); }

std::unique_ptr<AdsKit> AdsRegistry::Set(std::unique_ptr<AdsKit> kit) { return Slot().Set(std::move(kit)); }

// Made is asked first because Get would create the kit.
AdsKit* AdsRegistry::Current() { return Slot().Made() ? &Slot().Get() : nullptr; }

} // namespace platform::ads
