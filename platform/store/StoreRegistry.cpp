/*
 * Keeps the one StoreKit slot of the process, whose factory makes a StandInStore with the "store"
 * script.
 */
#include "platform/store/StoreRegistry.h"

#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"
#include "platform/store/StandInStore.h"

namespace platform::store {

namespace {
kit::KitSlot<StoreKit>& Slot()
{
    static kit::KitSlot<StoreKit> slot([] { return std::make_unique<StandInStore>(kit::KitScripts::For("store")); });
    return slot;
}
} // namespace

StoreKit& StoreRegistry::Get() { return Slot().Get(); }

// Tests Made() before Get(), so a caller that only looks, such as the panel, gets null until a
// store exists.
StoreKit* StoreRegistry::Current() { return Slot().Made() ? &Slot().Get() : nullptr; }

std::unique_ptr<StoreKit> StoreRegistry::Set(std::unique_ptr<StoreKit> kit) { return Slot().Set(std::move(kit)); }

} // namespace platform::store
