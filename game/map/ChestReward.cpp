/*
 * Moves one reward icon along two arcs: out of the chest to its place in the row, and later from
 * there to the coins counter. Prepare starts the first flight and PlayHideAnimation the second;
 * Update advances whichever step is set, and flying is false at rest. The second flight ends in
 * ChargeEffect, which deactivates the icon, and that is what ChestPopup waits for through Hidden.
 * PrepareStatic makes an icon that Update leaves alone.
 */
#include "game/map/ChestReward.h"

#include <cmath>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Library.h"
#include "game/foundation/SoundManager.h"
#include "game/map/MapArt.h"
#include "game/map/MapController.h"
#include "game/services/RewardArt.h"

namespace {

constexpr float PI = 3.14159265f;

} // namespace

std::string ChestReward::RewardSprite(int type)
{
    switch (type) {
    case 1: return RewardArt::HAMMER;
    case 2: return RewardArt::SHUFFLER;
    case 3: return RewardArt::INFUSE;
    case 4: return RewardArt::CLONNER;
    case 5: return RewardArt::RAINBOW;
    case 6: return RewardArt::MOVES;
    case 7: return RewardArt::LINERS;
    case 9: return RewardArt::BOMBS;
    // Coins, type 8, come through here, as does any unknown type.
    default: return RewardArt::COINS;
    }
}

std::string ChestReward::Label(const ChestRewardItem& reward, bool forChest)
{
    // A chest grants one of each item except coins, so only coins show a number there. In the
    // other modes any count above 1 is shown: three hammers read "3", a single one has no text.
    if (forChest ? reward.type == 8 : reward.count > 1) {
        return std::to_string(reward.count);
    }
    return {};
}

void ChestReward::Prepare(engine::Vec3 end, const ChestRewardItem& reward, bool forChest)
{
    startPosition = GetTransform().LocalPosition();
    endPosition = end;
    // Starts at zero size so that the icon is not seen at full size before its first Update.
    GetTransform().SetLocalScale({0, 0, 0});
    if (sprite != nullptr) {
        sprite->SetSprite(RewardSprite(reward.type));
    }
    if (text != nullptr) {
        text->SetText(Label(reward, forChest));
    }
    step = 0;
    flying = true;
    per[0] = per[1] = per[2] = 0;
}

void ChestReward::PrepareStatic(const ChestRewardItem& reward)
{
    isStatic = true;
    flying = false;
    if (sprite != nullptr) {
        sprite->SetSprite(RewardSprite(reward.type));
    }
    if (text != nullptr) {
        text->SetText(reward.type == 8 ? std::to_string(reward.count) : std::string());
    }
}

bool ChestReward::IsShowAnimationPlaying() const
{
    // The flight and the clip count as one show. Update starts the clip in the same call in which
    // per[0] reaches 1, so there is no gap between them.
    return per[0] < 1 || (animation != nullptr && animation->IsPlaying(RewardArt::REWARD));
}

void ChestReward::PlayHideAnimation(int delayMs)
{
    step = 1;
    flying = true;
    // World position this time, because the coins counter's position is used as a world position
    // in Update.
    startPosition2 = GetTransform().Position();
    delay = delayMs;
    per[1] = 0;
    per[2] = 0;
}

// Reads the icon's own flag, so an inactive parent does not make it count as hidden.
bool ChestReward::Hidden() const { return !GetGameObject()->ActiveSelf(); }

void ChestReward::Update()
{
    if (isStatic || !flying) {
        return;
    }
    if (step == 0) {
        per[0] = Library::UpdatePer(per[0], 1.0f, Library::TimeToPerStep(500, Constans::frameRate));
        float p = per[0];
        // A straight line plus a sine hump that is zero at both ends. From (0, 1.2) to (-1.8, -1)
        // the icon is at (-0.9, 2.1) halfway, two units above the line.
        engine::Vec3 pos{startPosition.x + (endPosition.x - startPosition.x) * p,
                         startPosition.y + (endPosition.y - startPosition.y) * p + 2.0f * std::sin(PI * p),
                         startPosition.z + (endPosition.z - startPosition.z) * p};
        GetTransform().SetLocalPosition(pos);
        GetTransform().SetLocalScale({p, p, p});
        if (p >= 1) {
            flying = false;
            if (animation != nullptr) {
                animation->Play(RewardArt::REWARD);
            }
        }
        return;
    }
    // Hiding: wait for its turn, then fly to the coins counter.
    per[2] = Library::UpdatePer(per[2], 2.0f, Library::TimeToPerStep(delay, Constans::frameRate));
    if (per[2] < 1) {
        return;
    }
    per[1] = Library::UpdatePer(per[1], 1.0f, 0.02f);
    float p = per[1];
    // Asked anew each frame, so the flight follows the counter if it moves. Without a map the icon
    // dips and returns to where it started.
    engine::Vec3 target = MapController::instance != nullptr ? MapController::instance->GetCoinsIconPosition() : startPosition2;
    GetTransform().SetPosition({startPosition2.x + (target.x - startPosition2.x) * p,
                                startPosition2.y + (target.y - startPosition2.y) * p - 5.0f * std::sin(PI * p),
                                startPosition2.z});
    // Size 1 at the start, 1.2 halfway and 0.2 on arrival.
    float s = 1.0f - 0.8f * p + 0.6f * std::sin(PI * p);
    GetTransform().SetLocalScale({s, s, 1});
    if (p >= 1) {
        flying = false;
        ChargeEffect();
    }
}

void ChestReward::ChargeEffect()
{
    // The position is read first, then the icon is switched off, and the burst appears where it
    // stood.
    engine::Vec3 at = GetTransform().Position();
    GetGameObject()->SetActive(false);
    engine::GameObject* burst = MapArt::SparkBurst("RewardBurst", {at.x, at.y, -92}, 12);
    if (MapController::instance != nullptr && MapController::instance->GuiMode() == GUI_MODE::LANDSCAPE_NARROW) {
        burst->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    }
    if (SoundManager* sound = SoundManager::instance) {
        sound->PlaySound(sound->mapStarFinish);
    }
}
