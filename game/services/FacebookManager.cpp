/*
 * Downloads the pictures of the player and of friends from the social network into PNG files and
 * later registers those files as sprites. The two halves meet only on disk: the fetch methods
 * write a file, and the sprite methods read it when asked. Friends' pictures are fetched one at a
 * time, each reply starting the next request. The number in chain ties a reply to the list it was
 * asked for, so Reset or a new list ends the older sequence.
 */
#include "game/services/FacebookManager.h"

#include <filesystem>
#include <memory>

#include "engine/art/ArtProvider.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "platform/social/SocialRegistry.h"

namespace {

// Pictures of width 0 or too large a side are not kept.
bool Acceptable(const engine::art::SurfacePtr& image)
{
    return image && image->w > 0 && image->h > 0 && image->w <= FacebookManager::MAX_PICTURE_SIDE &&
           image->h <= FacebookManager::MAX_PICTURE_SIDE;
}

} // namespace

FacebookManager& FacebookManager::instance()
{
    static FacebookManager manager;
    return manager;
}

void FacebookManager::Reset()
{
    actualLevelLeaderboard.clear();
    facebookFriends.clear();
    profilePictureDownloadInProgress = false;
    friendProfilePictureDownloadInProgress = false;
    waitForProfilePictureOnMap = false;
    forgetFriendsOnMap = nullptr;
    // A friend's picture reply still on its way carries the old number, so its handler returns
    // without saving or asking for the next one.
    ++chain;
}

std::string FacebookManager::ProfilePicturePath() { return engine::Application::PersistentDataPath() + "/profilePicture.png"; }

std::string FacebookManager::FriendPicturePath(const std::string& id)
{
    return engine::Application::PersistentDataPath() + "/friendProfilePicture_" + id + ".png";
}

// Letters, digits, underscore and hyphen leave no way to write a path separator or a dot, so an id
// such as a/b is refused and the picture file stays in the data folder. An id of 64 characters
// still passes.
bool FacebookManager::ValidFriendId(const std::string& id)
{
    if (id.empty() || id.size() > 64)
        return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string FacebookManager::LoadPicture(const std::string& path, const std::string& spriteName, int* width)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return "";
    engine::art::SurfacePtr image = engine::image::Png::Load(path);
    if (!Acceptable(image)) {
        engine::log::Warning("FacebookManager: the picture {} is not used ({})", path, image ? "its size" : "not a PNG");
        return "";
    }
    // Read before image is moved away in the call below. When the picture is missing or refused,
    // width is left unwritten.
    if (width != nullptr)
        *width = image->w;
    engine::art::ArtProvider::Instance().SetPicture(spriteName, std::move(image));
    return spriteName;
}

void FacebookManager::FetchPlayerProfilePicture()
{
    profilePictureDownloadInProgress = true;
    platform::social::SocialRegistry::Get().GraphGet(
        "me/picture?type=square&height=512&width=512", [](const platform::social::GraphReply& reply) {
            FacebookManager& manager = instance();
            // Cleared before the checks, so each way out of the handler ends the download state.
            manager.profilePictureDownloadInProgress = false;
            if (reply.HasError() || !reply.HasImage()) {
                engine::log::Warning("FacebookManager: no profile picture ({})", reply.HasError() ? reply.error : "no image");
                return;
            }
            if (!Acceptable(reply.image)) {
                engine::log::Warning("FacebookManager: the profile picture's size is refused");
                return;
            }
            if (!engine::image::Png::Save(reply.image.get(), ProfilePicturePath())) {
                engine::log::Warning("FacebookManager: the profile picture was not saved");
            }
        });
}

void FacebookManager::FetchFriendsProfilePictures(std::vector<std::string> ids)
{
    if (ids.empty()) {
        friendProfilePictureDownloadInProgress = false;
        return;
    }
    ++chain;
    NextFriendPicture(std::make_shared<std::vector<std::string>>(std::move(ids)));
}

// Works from the back of the list: a, b, c is asked for as c, b, a. Skipped ids go round the loop
// without a request; once a request is sent the method returns, and the reply calls it again while
// ids are left.
void FacebookManager::NextFriendPicture(std::shared_ptr<std::vector<std::string>> ids)
{
    while (true) {
        friendProfilePictureDownloadInProgress = true;
        if (ids->empty()) {
            friendProfilePictureDownloadInProgress = false;
            return;
        }
        const std::string id = ids->back();
        ids->pop_back();
        if (!ValidFriendId(id)) {
            engine::log::Warning("FacebookManager: a friend id that cannot name a picture is skipped");
            continue;
        }
        std::error_code ec;
        if (std::filesystem::exists(FriendPicturePath(id), ec))
            continue; // pictures on disk are never downloaded again
        const uint64_t mine = chain;
        platform::social::SocialRegistry::Get().GraphGet(
            id + "/picture?type=square&height=128&width=128",
            [mine, id, ids](const platform::social::GraphReply& reply) {
                FacebookManager& manager = instance();
                if (mine != manager.chain)
                    return;
                // A refused, failed or unsaved picture does not stop the sequence; the next friend
                // is still asked for.
                if (reply.HasImage() && Acceptable(reply.image)) {
                    if (!engine::image::Png::Save(reply.image.get(), FriendPicturePath(id)))
                        engine::log::Warning("FacebookManager: a friend's picture was not saved");
                } else if (reply.HasError()) {
                    engine::log::Warning("FacebookManager: {}", reply.error);
                }
                if (ids->empty()) {
                    manager.friendProfilePictureDownloadInProgress = false;
                    return;
                }
                manager.NextFriendPicture(ids);
            });
        return;
    }
}

void FacebookManager::ForgetFriendsOnMap()
{
    if (forgetFriendsOnMap)
        forgetFriendsOnMap();
}

std::string FacebookManager::PlayerPictureSprite()
{
    // The file alone does not tell whether the player is logged in, so without this check a
    // picture left from before would still be shown.
    if (!platform::social::SocialRegistry::Get().IsLoggedIn())
        return "";
    return LoadPicture(ProfilePicturePath(), "avatar/player");
}

std::string FacebookManager::FriendPictureSprite(const std::string& id)
{
    if (!ValidFriendId(id))
        return "";
    const std::string name = "avatar/friend/" + id;
    // A friend's picture already registered is reused without reading the disk, while the player's
    // is read again on each call and so picks up a new download.
    if (engine::art::ArtProvider::Instance().HasPicture(name))
        return name;
    return LoadPicture(FriendPicturePath(id), name);
}
