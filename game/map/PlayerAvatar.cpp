/*
 * Builds the marker from a few sprites and moves it over the map, either at once or as a walk.
 * Both SetPosition overloads only fill in the shared state; Update then advances a started walk
 * frame by frame and plays the landing clip at its end. Depth is read once in Awake and reused for
 * each position, so callers deal in x and y alone.
 */
#include "game/map/PlayerAvatar.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/Library.h"
#include "game/map/MapArt.h"

PlayerAvatar* PlayerAvatar::Build(engine::GameObject* mapRoot)
{
    MapArt::Register();
    engine::GameObject* root = engine::GameObject::Create("PlayerAvatar", mapRoot);
    root->SetActive(false);
    // The depth has to be in place before the component is added below, because Awake copies it
    // into z.
    root->GetTransform().SetLocalPosition({0, 0, -0.6f});
    engine::GameObject* body = engine::GameObject::Create("Body", root);
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", root);
    shadow->GetTransform().SetLocalPosition({0, -0.05f, 0.05f});
    shadow->AddComponent<engine::SpriteRenderer>(MapArt::PIN_SHADOW)->size = {0.06f, 0.022f};
    engine::GameObject* ring = engine::GameObject::Create("Ring", body);
    ring->GetTransform().SetLocalPosition({0, 0, -0.01f});
    ring->AddComponent<engine::SpriteRenderer>(MapArt::AVATAR_RING)->size = {0.085f, 0.085f};
    engine::GameObject* picture = engine::GameObject::Create("Avatar", body);
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>(MapArt::AVATAR_PLACEHOLDER);
    renderer->size = {0.08f, 0.08f};
    auto* player = body->AddComponent<engine::AnimationPlayer>();
    player->playOnEnable = false;
    // A little landing bounce.
    player->AddClip(engine::anim::AnimationClip(LAND_CLIP).Scale("", {{0, 1.0f}, {0.12f, 1.18f}, {0.3f, 0.94f}, {0.45f, 1.0f}}));
    auto* avatar = root->AddComponent<PlayerAvatar>();
    avatar->avatar = renderer;
    avatar->myAnimation = player;
    root->SetActive(true);
    return avatar;
}

void PlayerAvatar::Awake() { z = GetTransform().LocalPosition().z; }

// Clearing move drops a walk in progress; otherwise the next Update would pull the marker back
// onto the old path.
void PlayerAvatar::SetPosition(engine::Vec2 position)
{
    move = false;
    GetTransform().SetLocalPosition({position.x, position.y, z});
    speed = Library::TimeToPerStep(WALK_MS, Constans::frameRate);
    if (myAnimation != nullptr) {
        myAnimation->Play(LAND_CLIP);
    }
}

void PlayerAvatar::SetPosition(engine::Vec2 start, engine::Vec2 end, int stars)
{
    GetTransform().SetLocalPosition({start.x, start.y, z});
    startPosition = {start.x, start.y, z};
    endPosition = {end.x, end.y, z};
    // A negative star count is treated as zero. Two stars give 1000 + 2 * 333 = 1666 ms for the
    // walk.
    speed = Library::TimeToPerStep(WALK_MS + WALK_MS_PER_STAR * std::max(0, stars), Constans::frameRate);
    per = 0;
    move = true;
}

// The scale is reset along with the sprite, so a size set for another picture does not carry over.
void PlayerAvatar::SetPicture()
{
    if (avatar != nullptr) {
        avatar->SetSprite(MapArt::AVATAR_PLACEHOLDER);
        avatar->GetTransform().SetLocalScale({1, 1, 1});
    }
    hasPropperPicture = false;
}

void PlayerAvatar::Update()
{
    if (!move) {
        return;
    }
    if (Fader* fader = Fader::instance; fader != nullptr && !fader->FadedOut()) {
        return; // the walk starts once the curtain has lifted
    }
    per = Library::UpdatePer(per, 1.0f, speed);
    // The hop is half a sine wave: nothing at either end, 0.05 at the middle. Walking from y 1 to
    // y 2, per 0.5 gives 1.5 + 0.05 = 1.55.
    float hop = 0.05f * std::sin(3.14159265f * per);
    engine::Vec3 p{startPosition.x + (endPosition.x - startPosition.x) * per,
                   startPosition.y + (endPosition.y - startPosition.y) * per + hop, z};
    GetTransform().SetLocalPosition(p);
    if (per >= 1.0f) {
        move = false;
        // Sets the exact end point, free of rounding in the sine and the interpolation.
        GetTransform().SetLocalPosition(endPosition);
        if (myAnimation != nullptr) {
            myAnimation->Play(LAND_CLIP);
        }
    }
}
