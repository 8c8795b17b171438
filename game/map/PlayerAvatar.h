#pragma once
// PlayerAvatar: the player's marker on the map. It stands at the highest open pin and, after a won
// level (or a photograph that opened a gate), walks from the previous pin to the new one with one
// small hop, taking longer the more stars are still to fly in. The placeholder picture stands in
// until the player's social picture is shown.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class SpriteRenderer;
} // namespace engine

// Responsibility: the player's avatar, its place and its walk.
class PlayerAvatar : public engine::Component {
public:
    static constexpr const char* LAND_CLIP = "avatarLand";
    // Milliseconds of a walk: this, plus WALK_MS_PER_STAR per star still to come.
    static constexpr int WALK_MS = 1000;
    static constexpr int WALK_MS_PER_STAR = 333;

    engine::SpriteRenderer* avatar = nullptr;
    engine::AnimationPlayer* myAnimation = nullptr;
    bool move = false;
    engine::Vec3 startPosition, endPosition;
    float per = 0;
    float z = 0;
    float speed = 0;
    int levelNumber = -1;
    bool hasPropperPicture = false;

    // Builds the avatar under the map root.
    static PlayerAvatar* Build(engine::GameObject* mapRoot);

    bool IsMoveing() const { return move; }
    // Stands at a local point.
    void SetPosition(engine::Vec2 position);
    // Walks between two local points; each star still to fly in adds WALK_MS_PER_STAR.
    void SetPosition(engine::Vec2 start, engine::Vec2 end, int stars);
    // The placeholder until a real picture exists.
    void SetPicture();

    std::string TypeName() const override { return "PlayerAvatar"; }

protected:
    void Awake() override;
    void Update() override;
};
