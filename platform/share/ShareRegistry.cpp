/*
 * Gives the process one replaceable share sheet, kept in a slot that both functions reach.
 */
#include "platform/share/ShareRegistry.h"

#include "platform/kit/KitSlot.h"
#include "platform/share/DesktopShareSheet.h"

namespace platform::share {

namespace {
kit::KitSlot<ShareSheet>& Slot()
{
    // Built on the first call, so code running during static initialisation can use it too.
    static kit::KitSlot<ShareSheet> slot([] { return std::make_unique<DesktopShareSheet>(); });
    return slot;
}
} // namespace

ShareSheet& ShareRegistry::Get() { return Slot().Get(); }

std::unique_ptr<ShareSheet> ShareRegistry::Set(std::unique_ptr<ShareSheet> sheet) { return Slot().Set(std::move(sheet)); }

} // namespace platform::share
