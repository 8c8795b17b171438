#pragma once
// FriendAvatar: a friend's picture standing on the map at the highest level the friend reached. A picture of any size is shown at
// the size of a 128-pixel one; without a picture the placeholder stays.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

// The world size of a 128-pixel picture on the map.
inline constexpr float AVATAR_WORLD_SIZE = 0.085f;

// Responsibility: one friend's picture on the map.
class FriendAvatar : public engine::Component {
public:
    // An avatar with the placeholder under the map's pins' parent, at a local position.
    static FriendAvatar* Make(engine::GameObject* parent, engine::Vec3 localPosition);

    engine::Ref<engine::GameObject> avatar;
    std::string id;
    bool hasPropperPicture = false;

    void SetPicture(const std::string& friendId);
    // The sprite shown ("" while the placeholder is).
    std::string GetPicture() const;

    std::string TypeName() const override { return "FriendAvatar"; }
};

namespace avatars {
// Shows a picture file on an avatar's renderer scaled to the size of a 128-pixel picture; false (the
// avatar unchanged) when there is no usable picture.
bool ShowPicture(engine::GameObject* avatar, const std::string& path, const std::string& spriteName);
// Back to the placeholder at scale 1.
void ShowPlaceholder(engine::GameObject* avatar);
} // namespace avatars
