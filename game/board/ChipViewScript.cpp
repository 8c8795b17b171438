/*
 * Draws one piece from its data without ever changing it. Follow ties the view to the piece's
 * serial and makes the sprite child and the animator once. Sync then picks the sprite when the
 * piece was remade, plays new look requests, and sets position, counter, scale and fade. One
 * skeleton animation runs at a time, and Sync counts down the timed ones. Follow must come before
 * the first Sync: without the sprite child, the picture is skipped yet noted as shown.
 */
#include "game/board/ChipViewScript.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/CharacterAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardView.h"
#include "game/board/Chip.h"
#include "game/foundation/ChipCodes.h"
#include "game/foundation/SoundManager.h"

void ChipViewScript::Follow(const Chip& chip, BoardView* owner)
{
    followed = chip.Serial();
    board = owner;
    // Requests made before this view took over the piece are counted as played, so old animations
    // do not start now.
    playedRequests = chip.look.requests;
    // Fades in just those pieces caught in a downward move of about one unit or more; 0.99 allows
    // for rounding.
    fadingIn = chip.state == Chip::STATE_MOVE_DOWN && chip.startPosition.y - chip.endPosition.y > 0.99f;
    fadeEndY = chip.endPosition.y;
    if (spriteObject == nullptr) {
        spriteObject = engine::GameObject::Create("chip", GetGameObject());
        skeletonAnimation = GetGameObject()->AddComponent<engine::CharacterAnimator>();
        // The same name as the child made above; change both together.
        skeletonAnimation->target = "chip";
    }
}

void ChipViewScript::SetPropperSprite(const std::string& sprite, float scale)
{
    spriteName = sprite;
    if (spriteObject != nullptr) {
        spriteObject->GetTransform().SetLocalScale({scale, scale, 1.0f});
        if (board != nullptr) {
            board->ShowSprite(spriteObject, sprite);
        }
    }
}

void ChipViewScript::StartRainbowEffect()
{
    if (rainbowParticles != nullptr) {
        rainbowParticles->SetActive(true);
    }
}

void ChipViewScript::StartThiefEffect()
{
    if (thiefParticles != nullptr) {
        thiefParticles->SetActive(true);
    }
}

void ChipViewScript::StopThiefEffect()
{
    if (thiefParticles != nullptr) {
        thiefParticles->SetActive(false);
    }
}

// A positive time ends the animation through the countdown in Sync; a negative one is not counted
// down and runs until EndAnimation.
void ChipViewScript::StartAnimation(const std::string& name, float seconds, float speed)
{
    if (skeletonAnimation == nullptr) {
        return;
    }
    animation = name;
    animationLeft = seconds;
    animationSpeed = speed;
    skeletonAnimationPlaying = true;
    skeletonAnimation->timeScale = speed;
    if (seconds > 0.0f) {
        // The clip's own length is the shown time multiplied by the speed: a blink shown for 2.001
        // s at one third speed is a 0.667 s clip.
        skeletonAnimation->SetAnimationLength(name, seconds * speed);
    }
    skeletonAnimation->SetAnimation(0, name, seconds < 0.0f);
}

void ChipViewScript::EndAnimation()
{
    animation.clear();
    animationLeft = 0.0f;
    skeletonAnimationPlaying = false;
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->Stop();
        skeletonAnimation->timeScale = 1.0f;
    }
}

void ChipViewScript::PlaySkeletonAnimationVision(int chipId)
{
    // A request that comes while another animation plays is dropped, together with its sound.
    if (skeletonAnimationPlaying) {
        return;
    }
    if (ChipCodes::IsAnimalColour(chipId)) {
        if (SoundManager* sound = SoundManager::instance) {
            // Colour codes start at 1 and the sound list at 0.
            sound->PlaySound(sound->matchAnimals[static_cast<size_t>(chipId - 1)]);
        }
    }
    switch (static_cast<CHIP_ID>(chipId)) {
    case CHIP_ID::CHIP_YELLOW: {
        int pick = board != nullptr ? board->CosmeticRandom().Range(0, 3) : 0;
        const char* names[3] = {"Left", "Right", "left-right-left-center"};
        // Shares its index with the names above, so both lists must keep the same order.
        const float lengths[3] = {1.233f, 1.233f, 2.033f};
        StartAnimation(names[pick], lengths[pick]);
        break;
    }
    case CHIP_ID::CHIP_ORANGE: StartAnimation("Vision", 1.0f); break;
    case CHIP_ID::CHIP_RED: StartAnimation("Fluttering wings", 0.667f); break;
    case CHIP_ID::CHIP_VOILET: StartAnimation("Action", 1.533f); break;
    case CHIP_ID::CHIP_BLUE: StartAnimation("Action", 0.667f); break;
    case CHIP_ID::CHIP_GREEN: StartAnimation("Action", 0.867f); break;
    default: break;
    }
}

void ChipViewScript::PlaySkeletonAnimationBlink()
{
    if (!skeletonAnimationPlaying) {
        StartAnimation("Blink", 3.0f * 0.667f, 1.0f / 3.0f);
    }
}

// Unlike the vision and the blink, a jump cuts off whatever is playing.
void ChipViewScript::PlaySkeletonAnimationJump()
{
    if (skeletonAnimationPlaying) {
        EndAnimation();
    }
    StartAnimation("Idle", -1.0f);
}

// Ends the animation that is playing, whichever it is, not just a jump.
void ChipViewScript::StopSkeletonAnimationJump()
{
    if (skeletonAnimationPlaying) {
        EndAnimation();
    }
}

void ChipViewScript::PlayLook(const Chip& chip)
{
    const ChipLook& look = chip.look;
    // With 3 played and 9 requested, the loop starts at max(3, 5) = 5 and plays 5 to 8; requests 3
    // and 4 have been overwritten.
    for (int i = std::max(playedRequests, look.requests - ChipLook::KEPT_REQUESTS); i < look.requests; ++i) {
        switch (look.Requested(i)) {
        case ChipAnimation::VISION: PlaySkeletonAnimationVision(chip.id); break;
        case ChipAnimation::BLINK: PlaySkeletonAnimationBlink(); break;
        case ChipAnimation::JUMP: PlaySkeletonAnimationJump(); break;
        case ChipAnimation::STOP_JUMP: StopSkeletonAnimationJump(); break;
        }
    }
    playedRequests = look.requests;
    if (static_cast<int>(look.rainbowGlow) != shownRainbowGlow) {
        shownRainbowGlow = look.rainbowGlow ? 1 : 0;
        if (look.rainbowGlow) {
            StartRainbowEffect();
        }
    }
    if (static_cast<int>(look.thiefEffect) != shownThiefEffect) {
        shownThiefEffect = look.thiefEffect ? 1 : 0;
        if (look.thiefEffect) {
            StartThiefEffect();
        } else {
            StopThiefEffect();
        }
    }
}

void ChipViewScript::Sync(const Chip& piece, float frameTime)
{
    const Chip* chip = &piece;
    // The revision catches a piece remade with the same id, the id one changed without Recreate.
    // Clearing the destroy clock lets a bush that grows back shrink afresh the next time.
    if (chip->revision != shownRevision || chip->id != shownId) {
        shownRevision = chip->revision;
        shownId = chip->id;
        SetPropperSprite(BoardArt::ChipSprite(chip->id, chip->isMushroom, chip->isThief), 1.0f);
        destroyClock = 0.0f;
    }
    PlayLook(piece);
    const BoardVector& p = chip->Position();
    GetTransform().SetLocalPosition({p.x, p.y, p.z});
    if (chip->isThief && thiefCounter == nullptr) {
        engine::GameObject* label = engine::GameObject::Create("counter", GetGameObject());
        label->GetTransform().SetLocalPosition({0.28f, 0.3f, -0.1f});
        thiefCounter = label->AddComponent<engine::TextLabel>();
        thiefCounter->fontSize = 0.3f;
        thiefCounter->bold = true;
        thiefCounter->outlineWidth = 0.15f;
    }
    if (thiefCounter != nullptr && chip->thiefCounter != shownCounter) {
        shownCounter = chip->thiefCounter;
        thiefCounter->SetText(std::to_string(shownCounter));
    }

    float scale = 1.0f;
    if (chip->IsDestroing()) {
        // The destroy clip: a quick swell, then a shrink to nothing over the rule's destroy time.
        if (destroyClock == 0.0f && rainbowParticles != nullptr) {
            engine::Destroy(rainbowParticles);
            rainbowParticles = nullptr;
        }
        destroyClock += std::isfinite(frameTime) ? frameTime : 0.0f;
        float t = std::min(destroyClock / Chip::DESTROY_TIME, 1.0f);
        // The two parts meet at 1.3 when t is 0.3; at t = 0.65 the scale is 1.3 * 0.5 = 0.65, and
        // at t = 1 it is 0.
        scale = t < 0.3f ? 1.0f + t : std::max(0.0f, 1.3f * (1.0f - (t - 0.3f) / 0.7f));
    }
    if (skeletonAnimationPlaying) {
        if (animationLeft > 0.0f) {
            animationLeft -= frameTime;
            if (animationLeft <= 0.0f) {
                EndAnimation();
            }
        }
    }
    // Written on every sync, so a piece that was shrinking and then grew back returns to full
    // size.
    GetTransform().SetLocalScale({scale, scale, 1.0f});

    if (fadingIn && spriteObject != nullptr) {
        float alpha = 1.0f;
        // A piece 0.25 above its end height has alpha 0.75, and one unit or more above it is
        // invisible. Landing puts it at exactly that height, which ends the fade for good, so the
        // bounce that follows does not dim it.
        if (p.y > fadeEndY) {
            alpha = std::clamp(1.0f - (p.y - fadeEndY), 0.0f, 1.0f);
        } else {
            fadingIn = false;
        }
        if (auto* renderer = spriteObject->GetComponent<engine::SpriteRenderer>()) {
            renderer->color.a = alpha;
        }
    }
}
