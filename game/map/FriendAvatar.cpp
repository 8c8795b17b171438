/*
 * Builds the avatars that stand on the map and swaps their placeholder for a friend's picture once
 * one can be loaded. Make creates a root with a frame and a picture object that starts on the
 * placeholder, and SetPicture later hands that picture object to ShowPicture. The two functions in
 * avatars work on a plain game object, so they can serve other avatars too.
 */
#include "game/map/FriendAvatar.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/AccountArt.h"
#include "game/services/FacebookManager.h"
#include "platform/social/SocialRegistry.h"

namespace {

engine::GameObject* MakeAvatarObject(const char* name, engine::GameObject* parent, engine::Vec3 at,
                                     engine::GameObject** picture)
{
    // The frame and placeholder sprites used below are named by AccountArt, so its art is
    // registered first.
    AccountArt::Register();
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->GetTransform().SetLocalPosition(at);
    engine::GameObject* frame = engine::GameObject::Create("Frame", root);
    frame->AddComponent<engine::SpriteRenderer>(AccountArt::AVATAR_FRAME)->size = {AVATAR_WORLD_SIZE * 1.25f,
                                                                                  AVATAR_WORLD_SIZE * 1.25f};
    *picture = engine::GameObject::Create("Avatar", root);
    (*picture)->GetTransform().SetLocalPosition({0, 0, -0.01f});
    avatars::ShowPlaceholder(*picture);
    return root;
}

} // namespace

bool avatars::ShowPicture(engine::GameObject* avatar, const std::string& path, const std::string& spriteName)
{
    if (avatar == nullptr)
        return false;
    // The width comes back through the pointer. Starting at 0 makes a load that never sets it
    // count as a failure, which also protects the division by width below.
    int width = 0;
    const std::string sprite = FacebookManager::LoadPicture(path, spriteName, &width);
    if (sprite.empty() || width <= 0)
        return false;
    // The renderer is used unchecked: the object must have been through ShowPlaceholder, which
    // adds one.
    auto* renderer = avatar->GetComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    // The sprite is `width` pixels at 128 pixels per avatar size; 128 / width brings any picture to that size.
    renderer->size = {AVATAR_WORLD_SIZE * static_cast<float>(width) / 128.0f,
                      AVATAR_WORLD_SIZE * static_cast<float>(width) / 128.0f};
    // Size and scale cancel out: a 256-pixel picture gets size 0.17 and scale 0.5, which shows at
    // 0.085 again.
    const float s = 128.0f / static_cast<float>(width);
    avatar->GetTransform().SetLocalScale({s, s, 1});
    return true;
}

void avatars::ShowPlaceholder(engine::GameObject* avatar)
{
    if (avatar == nullptr)
        return;
    auto* renderer = avatar->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr)
        renderer = avatar->AddComponent<engine::SpriteRenderer>(AccountArt::AVATAR_PLACEHOLDER);
    renderer->sprite = AccountArt::AVATAR_PLACEHOLDER;
    // Size and scale are both reset because an earlier picture may have changed them.
    renderer->size = {AVATAR_WORLD_SIZE, AVATAR_WORLD_SIZE};
    avatar->GetTransform().SetLocalScale({1, 1, 1});
}

FriendAvatar* FriendAvatar::Make(engine::GameObject* parent, engine::Vec3 localPosition)
{
    engine::GameObject* picture = nullptr;
    engine::GameObject* root = MakeAvatarObject("FriendAvatar", parent, localPosition, &picture);
    auto* a = root->AddComponent<FriendAvatar>();
    a->avatar = picture;
    return a;
}

void FriendAvatar::SetPicture(const std::string& friendId)
{
    // The id is kept even when it is not valid or no picture loads; hasPropperPicture turns true
    // only after a picture was really shown.
    id = friendId;
    if (!FacebookManager::ValidFriendId(friendId))
        return;
    if (avatars::ShowPicture(avatar.Get(), FacebookManager::FriendPicturePath(friendId), "avatar/friend/" + friendId))
        hasPropperPicture = true;
}

std::string FriendAvatar::GetPicture() const
{
    auto* r = avatar.Get() != nullptr ? avatar->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r != nullptr ? r->sprite : "";
}

