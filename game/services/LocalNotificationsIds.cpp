/*
 * Carries the ids of scheduled reminders from one run of the game to the next through a small
 * file. Save writes the record, and ReadAndDelete loads it with the same schema and then removes
 * the file, so that ids already handed back are not met again. Both use SavePath and can be given
 * another file layer.
 */
#include "game/services/LocalNotificationsIds.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SafeFile.h"

namespace storage = platform::storage;
namespace nrbf = platform::nrbf;

std::filesystem::path LocalNotificationsIds::SavePath()
{
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "notifications.dat";
}

const nrbf::Schema<LocalNotificationsIds>& LocalNotificationsIds::IdsSchema()
{
    // Built on the first call and shared afterwards. The quoted names are separate from the C++
    // identifiers, so renaming the member does not require changing them.
    static const auto schema =
        nrbf::Schema<LocalNotificationsIds>("LocalNotificationsIds").Int32List("list", &LocalNotificationsIds::list);
    return schema;
}

bool LocalNotificationsIds::Save(const LocalNotificationsIds& ids, storage::FileLayer* layer)
{
    storage::SafeFile file(layer != nullptr ? *layer : storage::PosixFileLayer::Instance());
    const storage::SaveResult result = storage::RecordFile::Save(file, SavePath(), ids, IdsSchema());
    if (!result) {
        engine::log::Error("NotificationsManager: the reminder ids could not be saved to {}: {}", SavePath().string(),
                           result.problem);
        return false;
    }
    // A save can succeed and still report a problem; that is logged, but the caller gets true.
    if (!result.problem.empty())
        engine::log::Warning("NotificationsManager: saved {}, but {}", SavePath().string(), result.problem);
    return true;
}

std::optional<LocalNotificationsIds> LocalNotificationsIds::ReadAndDelete(storage::FileLayer* layer)
{
    storage::SafeFile file(layer != nullptr ? *layer : storage::PosixFileLayer::Instance());
    storage::RecordFile::Result<LocalNotificationsIds> result = storage::RecordFile::Load(file, SavePath(), IdsSchema());
    std::optional<LocalNotificationsIds> ids;
    switch (result.outcome) {
    case storage::LoadOutcome::LOADED:
    case storage::LoadOutcome::LOADED_BACKUP:
        ids = std::move(result.loaded->record);
        break;
    // This case goes on to the Delete below, so an unreadable file is not tried again at the next
    // start.
    case storage::LoadOutcome::UNREADABLE:
        engine::log::Error("NotificationsManager: the reminder ids in {} cannot be read; nothing is cancelled",
                           SavePath().string());
        break;
    case storage::LoadOutcome::MISSING:
        return std::nullopt;
    }
    file.Delete(SavePath());
    // A file with an empty list gives an empty record, which differs from the nullopt of a missing
    // or unreadable file.
    return ids;
}
