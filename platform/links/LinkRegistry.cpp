/*
 * Keeps the process's link opener in a function-local static slot, which is built on first call
 * and so is ready even during another file's static initialisation.
 */
#include "platform/links/LinkRegistry.h"

#include "platform/kit/KitSlot.h"
#include "platform/links/DesktopLinkOpener.h"

namespace platform::links {

namespace {
kit::KitSlot<LinkOpener>& Slot()
{
    static kit::KitSlot<LinkOpener> slot([] { return std::make_unique<DesktopLinkOpener>(); });
    return slot;
}
} // namespace

LinkOpener& LinkRegistry::Get() { return Slot().Get(); }

std::unique_ptr<LinkOpener> LinkRegistry::Set(std::unique_ptr<LinkOpener> opener) { return Slot().Set(std::move(opener)); }

} // namespace platform::links
