/*
 * Drives the button's exit from one flag: enabling the object clears isHideing and makes the
 * button tappable, Hide sets it and starts the leaving clip, and Update deactivates the object
 * once the player has stopped. Further calls of Hide do nothing until the object is enabled again.
 */
#include "game/level/SkipFinisherButton.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

using engine::anim::AnimationClip;
using engine::anim::Property;

void SkipFinisherButton::AddClips(engine::AnimationPlayer& player, float restY)
{
    // Overshoots before settling: with restY 50 the y runs from -50 to 62 at 0.25 s, then 50 at
    // 0.35 s.
    player.AddClip(AnimationClip("skipFinisherShow")
                       .Curve("", Property::POSITION_Y, {{0, restY - 100}, {0.25f, restY + 12}, {0.35f, restY}})
                       .Curve("", Property::ALPHA, {{0, 0}, {0.2f, 1}}));
    player.AddClip(AnimationClip("tutorialTipDownBack")
                       .Curve("", Property::POSITION_Y, {{0, restY}, {0.3f, restY - 120}})
                       .Curve("", Property::ALPHA, {{0, 1}, {0.3f, 0}}));
    player.SetDefaultClip("skipFinisherShow");
}

void SkipFinisherButton::Awake() { myAnimation = GetGameObject()->GetComponent<engine::AnimationPlayer>(); }

void SkipFinisherButton::OnEnable()
{
    isHideing = false;
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        button->interactable = true;
    }
}

void SkipFinisherButton::Hide()
{
    if (isHideing) {
        return;
    }
    isHideing = true;
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        button->interactable = false; // no second tap while it goes
    }
    if (myAnimation != nullptr) {
        myAnimation->Play("tutorialTipDownBack");
    }
}

void SkipFinisherButton::Update()
{
    // Without a player there is no clip to wait for, so the button goes at the next Update.
    if (isHideing && (myAnimation == nullptr || !myAnimation->IsPlaying())) {
        GetGameObject()->SetActive(false);
    }
}
