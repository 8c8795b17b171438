#include "platform/share/ShareRegistry.h"

#include "platform/share/DesktopShareSheet.h"

namespace platform::share {

namespace {
std::unique_ptr<ShareSheet>& Slot()
{
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}
} // namespace

ShareSheet& ShareRegistry::Get()
{
    auto& sheet = Slot();
    if (!sheet) {
        sheet = std::make_unique<DesktopShareSheet>();
    }
    return *sheet;
}

std::unique_ptr<ShareSheet> ShareRegistry::Set(std::unique_ptr<ShareSheet> sheet)
{
    auto previous = std::move(Slot());
    Slot() = std::move(sheet);
    return previous;
}

} // namespace platform::share
