#include "platform/links/LinkRegistry.h"

#include "platform/links/DesktopLinkOpener.h"

namespace platform::links {

namespace {
std::unique_ptr<LinkOpener>& Slot()
{
    static std::unique_ptr<LinkOpener> opener;
    return opener;
}
} // namespace

LinkOpener& LinkRegistry::Get()
{
    auto& opener = Slot();
    if (!opener) {
        opener = std::make_unique<DesktopLinkOpener>();
    }
    return *opener;
}

std::unique_ptr<LinkOpener> LinkRegistry::Set(std::unique_ptr<LinkOpener> opener)
{
    auto previous = std::move(Slot());
    Slot() = std::move(opener);
    return previous;
}

} // namespace platform::links
