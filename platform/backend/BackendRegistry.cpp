#include "platform/backend/BackendRegistry.h"

#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitScripts.h"
#include "platform/kit/KitSlot.h"

namespace platform::backend {

namespace {
kit::KitSlot<BackendKit>& Slot()
{
    // Built on the first call, so the order of static initialisation doesn't matter.
    static kit::KitSlot<BackendKit> slot([] {
        StandInBackend::Options options;
        options.script = kit::KitScripts::For("backend");
        return std::make_unique<StandInBackend>(std::move(options));
    });
    return slot;
}
} // namespace

BackendKit& BackendRegistry::Get()
{
    return Slot().Get();
}

std::unique_ptr<BackendKit> BackendRegistry::Set(std::unique_ptr<BackendKit> kit)
{
    return Slot().Set(std::move(kit));
}

} // namespace platform::backend
