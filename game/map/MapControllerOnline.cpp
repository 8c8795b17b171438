// The map's online half: the player's picture on the avatar, the friends fetched from the backend
// and their avatars at their pins, the merge's refresh and the disconnect's clearing.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/FriendAvatar.h"
#include "game/map/MapController.h"
#include "game/map/MapLevel.h"
#include "game/map/PlayerAvatar.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitCallback.h"
#include "platform/social/SocialRegistry.h"

namespace {

// Caps the list, and with it the picture requests and avatars; the friend that would be number 201
// ends the reply loop.
constexpr size_t MAX_FRIENDS = 200;
constexpr const char* PLAYER_PICTURE = "avatar/player";
// A friend on level 820 still gets a pin lookup; from 821 on the avatar goes to the off-map point
// instead.
constexpr int LAST_LEVEL_ON_MAP = 820;

// At most 32 characters, cut at a character boundary.
std::string Cut(const std::string& text)
{
    size_t i = 0;
    for (int characters = 0; i < text.size() && characters < 32; ++characters) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character gives its length: 0xC3 >> 5 is 6, so "é" advances two
        // bytes and counts as one character. A stray continuation byte advances by one, so the
        // loop always moves on.
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    }
    // A sequence cut short at the end of the text can push i past the size, hence the clamp.
    return text.substr(0, std::min(i, text.size()));
}

} // namespace

std::vector<FacebookFriend>& MapController::FacebookFriends() const { return FacebookManager::instance().facebookFriends; }

void MapController::ConnectOnline()
{
    DatabaseManager& db = DatabaseManager::instance();
    // Zero means no listener is registered, so a repeated call does not add a second one. The
    // lambda holds a bare this, so DisconnectOnline must run before the controller goes away.
    if (mergeListener == 0) {
        mergeListener = db.SetMergeListener("Map", [this](const MergeFlags& f) {
            AfterProfileMerge(f.tokensChanged, f.animalsProgressUpdate, f.levelsProgressUpdate, f.boostersChanged,
                              f.daylyRewardsChanged, f.missionChanged);
        });
    }
    // Raising needCheckFacebookFriends lets UpdateFacebook ask for the list again once its
    // conditions hold; dropping loadindFacebookFriends cancels avatars still waiting for their
    // pictures.
    FacebookManager::instance().forgetFriendsOnMap = [this] {
        needCheckFacebookFriends = true;
        loadindFacebookFriends = false;
        ClearFacebookAvatars();
    };
}

void MapController::DisconnectOnline()
{
    if (mergeListener != 0) {
        DatabaseManager::instance().RemoveMergeListener(mergeListener);
        mergeListener = 0;
    }
    // The hook is a single slot shared by all controllers, so only the current instance may empty
    // it. This needs instance to still point here when the call is made.
    if (instance == this)
        FacebookManager::instance().forgetFriendsOnMap = nullptr;
}

// A small state machine driven by flags: refresh the player's picture, request the friends, then
// build their avatars once the pictures have finished downloading. Without an online profile
// nothing moves.
void MapController::UpdateFacebook()
{
    if (!ProfileManager::instance().profile.onlineProfile)
        return;
    FacebookManager& facebook = FacebookManager::instance();
    if ((waitForProfilePicture || facebook.waitForProfilePictureOnMap) && !facebook.profilePictureDownloadInProgress) {
        waitForProfilePicture = false;
        facebook.waitForProfilePictureOnMap = false;
        if (playerAvatar != nullptr)
            playerAvatar->SetPicture();
    }
    if (needCheckFacebookFriends && !loadindFacebookFriends && platform::backend::BackendRegistry::Get().IsAuthenticated() &&
        platform::social::SocialRegistry::Get().IsLoggedIn() && !DatabaseManager::instance().Busy() &&
        !facebook.friendProfilePictureDownloadInProgress) {
        // Lowered before the request so that it is sent once. A failed reply does not raise it
        // again; the forgetFriendsOnMap hook does.
        needCheckFacebookFriends = false;
        GetFacebookFriends();
    }
    if (loadindFacebookFriends && !facebook.friendProfilePictureDownloadInProgress) {
        // Cleared first so that the avatars are built once per fetched list.
        loadindFacebookFriends = false;
        for (const FacebookFriend& f : FacebookFriends()) {
            MapLevel* pin = f.maxLevel <= LAST_LEVEL_ON_MAP ? Level(f.maxLevel) : nullptr;
            // A friend without a pin still gets an avatar, parked far left at x = -1000, so
            // GetFriendsAvatar can find the picture.
            engine::Vec3 point = pin != nullptr ? pin->GetTransform().LocalPosition() : engine::Vec3{-1000, 0, -9};
            engine::GameObject* parent = pin != nullptr && pin->GetTransform().Parent() != nullptr
                                             ? &pin->GetTransform().Parent()->GetGameObject()
                                             : mapRoot.Get();
            if (pin == nullptr && !levels.empty() && levels.front()->GetTransform().Parent() != nullptr)
                parent = &levels.front()->GetTransform().Parent()->GetGameObject();
            // Shifts the avatar slightly left of and below the pin: a pin at (2, 3) puts it at
            // (1.956, 2.9664), with z fixed at -9.
            FriendAvatar* avatar = FriendAvatar::Make(parent, {point.x - 0.044f, point.y - 0.0336f, -9});
            avatar->SetPicture(f.id);
            facebookFriendsAvatars.emplace_back(avatar->GetGameObject());
        }
    }
}

void MapController::GetFacebookFriends()
{
    if (FacebookManager::instance().friendProfilePictureDownloadInProgress || loadindFacebookFriends)
        return;
    platform::backend::BackendRegistry::Get().ListGameFriends(platform::kit::Bind(
        engine::Ref<MapController>(this), [](MapController& map, const platform::backend::FriendsReply& reply) {
            if (reply.HasErrors()) {
                engine::log::Info("MapController: no friends ({})", reply.errors.ToJson());
                return;
            }
            std::vector<FacebookFriend>& friends = map.FacebookFriends();
            // Emptied only after the error check, so a failed request keeps the former list.
            friends.clear();
            std::vector<std::string> ids;
            for (const platform::backend::GameFriend& g : reply.friends) {
                auto fb = g.externalIds.find("FB");
                if (fb == g.externalIds.end() || !FacebookManager::ValidFriendId(fb->second))
                    continue;
                auto level = g.scriptData.GetInt("maxLevel");
                if (!level)
                    continue;
                if (friends.size() >= MAX_FRIENDS) {
                    engine::log::Warning("MapController: more than {} friends; the rest are left out", MAX_FRIENDS);
                    break;
                }
                FacebookFriend f;
                f.id = fb->second;
                // Levels below 2, zero and negatives included, become 1.
                f.maxLevel = *level < 2 ? 1 : *level;
                f.name = Cut(g.displayName);
                friends.push_back(f);
                ids.push_back(f.id);
            }
            engine::log::Info("MapController: {} friends play the game", friends.size());
            if (!ids.empty()) {
                // Tells UpdateFacebook to build avatars when the download ends; with no ids it
                // stays false and that step is skipped.
                map.loadindFacebookFriends = true;
                FacebookManager::instance().FetchFriendsProfilePictures(std::move(ids));
            }
        }));
}

void MapController::ClearFacebookAvatars()
{
    // An avatar already destroyed elsewhere yields null from its Ref and is passed over. The
    // fetched friends list itself is left as it is.
    for (const engine::Ref<engine::GameObject>& a : facebookFriendsAvatars)
        if (engine::GameObject* o = a.Get())
            engine::Destroy(o);
    facebookFriendsAvatars.clear();
    if (playerAvatar != nullptr)
        playerAvatar->SetPicture();
}

std::string MapController::GetFriendsAvatar(const std::string& id) const
{
    for (const engine::Ref<engine::GameObject>& a : facebookFriendsAvatars) {
        FriendAvatar* avatar = a.Get() != nullptr ? a->GetComponent<FriendAvatar>() : nullptr;
        // The first avatar with this id decides the answer, even when it has no proper picture.
        if (avatar != nullptr && avatar->id == id)
            return avatar->hasPropperPicture ? avatar->GetPicture() : "";
    }
    return "";
}

std::string MapController::GetPlayerAvatar() const
{
    return playerAvatar != nullptr && playerAvatar->hasPropperPicture ? PLAYER_PICTURE : "";
}
