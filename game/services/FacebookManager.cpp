#include "game/services/FacebookManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "platform/social/SocialRegistry.h"

FacebookManager& FacebookManager::instance()
{
    static FacebookManager manager;
    return manager;
}

std::string FacebookManager::ProfilePicturePath() { return engine::Application::PersistentDataPath() + "/profilePicture.png"; }

void FacebookManager::FetchPlayerProfilePicture()
{
    profilePictureDownloadInProgress = true;
    platform::social::SocialRegistry::Get().GraphGet(
        "me/picture?type=square&height=512&width=512", [](const platform::social::GraphReply& reply) {
            FacebookManager& manager = instance();
            manager.profilePictureDownloadInProgress = false;
            if (reply.HasError() || !reply.HasImage()) {
                engine::log::Warning("FacebookManager: no profile picture ({})", reply.HasError() ? reply.error : "no image");
                return;
            }
            if (!engine::image::Png::Save(reply.image.get(), ProfilePicturePath())) {
                engine::log::Warning("FacebookManager: the profile picture was not saved");
            }
        });
}
