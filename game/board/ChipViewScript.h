#pragma once
// The view of one piece: follows the piece's state and plays its pictures, animations and effects.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class Chip;
class BoardView;

namespace engine {
class CharacterAnimator;
class GameObject;
class TextLabel;
}

// Responsibility: shows one piece where its rules put it; the piece's rules never read it, and the
// view keeps no pointer to the piece: the board's view hands it the piece each frame.
class ChipViewScript : public engine::Component {
public:
    std::string TypeName() const override { return "ChipViewScript"; }

    // Starts following a piece; requests the piece made before are not played.
    void Follow(const Chip& piece, BoardView* owner);
    // The serial of the piece followed.
    uint64_t Followed() const { return followed; }

    void StartRainbowEffect();
    void StartThiefEffect();
    void StopThiefEffect();
    void PlaySkeletonAnimationVision(int chipId);
    void PlaySkeletonAnimationBlink();
    void PlaySkeletonAnimationJump();
    void StopSkeletonAnimationJump();
    // Events of the view's own animations.
    void PlayDestroyParticles() { canPlayDestroyParticles = 1; }
    void SetPropperSprite(const std::string& sprite, float scale);

    // Brings the view up to the piece's state and plays what it asks for (its look); the board's
    // view calls it late in every frame with the piece this view follows.
    void Sync(const Chip& chip, float frameTime);

    engine::GameObject* rainbowParticles = nullptr;
    engine::GameObject* thiefParticles = nullptr;
    engine::GameObject* spriteObject = nullptr;
    // The animal's animations; may be absent (then the animations do nothing).
    engine::CharacterAnimator* skeletonAnimation = nullptr;
    // The thief's number; only on thieves.
    engine::TextLabel* thiefCounter = nullptr;
    std::string spriteName;
    bool skeletonAnimationPlaying = false;
    int canPlayDestroyParticles = 0;
    // The animal animation now playing: its name, and the seconds it still runs (looping when < 0).
    std::string animation;
    float animationLeft = 0.0f;
    float animationSpeed = 1.0f;

private:
    void StartAnimation(const std::string& name, float seconds, float speed = 1.0f);
    void EndAnimation();
    void PlayLook(const Chip& chip);

    uint64_t followed = 0;
    BoardView* board = nullptr;
    int playedRequests = 0;
    int shownRainbowGlow = -1;
    int shownThiefEffect = -1;
    int shownRevision = -1;
    int shownCounter = -1;
    // A piece made by a creator fades in over its first cell, as it comes in over the board's edge.
    bool fadingIn = false;
    float fadeEndY = 0.0f;
    int shownId = 0;
    float destroyClock = 0.0f;
};
