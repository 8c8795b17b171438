#pragma once
// RewardArt: the pictures and clips of the big reward pop-ups (the title's push-present pop-up and
// the map's chest pop-up): one picture per kind of reward, the present and chest, the glow behind
// them, and the clips "mapChestBigBackground", "mapChestBigShow", their hide clips and
// "mapChestReward".

#include <string>

#include "engine/anim/AnimationClip.h"
#include "game/foundation/Enumerations.h"

// Responsibility: registers the reward pop-ups' sprites and builds their clips.
class RewardArt {
public:
    // One picture per kind of reward.
    static constexpr const char* HAMMER = "reward/hammer";
    static constexpr const char* SHUFFLER = "reward/shuffler";
    static constexpr const char* INFUSE = "reward/infuse";
    static constexpr const char* CLONNER = "reward/clonner";
    static constexpr const char* RAINBOW = "reward/rainbow";
    static constexpr const char* MOVES = "reward/moves";
    static constexpr const char* LINERS = "reward/liners";
    static constexpr const char* BOMBS = "reward/bombs";
    static constexpr const char* COINS = "reward/coins";
    static constexpr const char* LIVES = "reward/lives";
    // The pop-ups' big pieces.
    static constexpr const char* CHEST = "reward/chest";
    static constexpr const char* PRESENT = "reward/present";
    static constexpr const char* GLOW = "reward/glow";

    static constexpr const char* BACKGROUND_SHOW = "mapChestBigBackground";
    static constexpr const char* BACKGROUND_HIDE = "mapChestBigBackgroundHide";
    static constexpr const char* CHEST_SHOW = "mapChestBigShow";
    static constexpr const char* CHEST_HIDE = "mapChestBigHide";
    static constexpr const char* REWARD = "mapChestReward";

    // Adds the sprites to the art catalogue (once).
    static void Register();

    // The picture of a push-message (or web-hook) reward; the coins' for a type without one.
    static std::string RewardSprite(NOTIFICATION_REWARD_TYPE type);

    // The clips act on the player's own object.
    static engine::anim::AnimationClip BackgroundShow();
    static engine::anim::AnimationClip BackgroundHide();
    static engine::anim::AnimationClip ChestShow();
    static engine::anim::AnimationClip ChestHide();
    static engine::anim::AnimationClip Reward();
};
