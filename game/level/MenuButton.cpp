/*
 * Eases the picture's scale toward its held or released size each frame, while Clicked asks
 * boardBusy before it lets openSettings run.
 */
#include "game/level/MenuButton.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Library.h"
#include "game/level/HudButton.h"

void MenuButton::AddClips(engine::AnimationPlayer& player)
{
    // The swings shrink from -14 to 12 to -6 and end at 0, leaving the button unrotated.
    player.AddClip(engine::anim::AnimationClip("menuButtonWiggle")
                       .Curve("", engine::anim::Property::ROTATION, {{0, 0}, {0.08f, -14}, {0.2f, 12}, {0.32f, -6}, {0.42f, 0}}));
    player.SetDefaultClip("menuButtonWiggle");
    player.playOnEnable = false;
}

void MenuButton::Awake()
{
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>(true);
    }
}

void MenuButton::Clicked()
{
    // An unset boardBusy counts as a free board, so the tap goes on to openSettings.
    if (boardBusy && boardBusy()) {
        if (myAnimation != nullptr) {
            myAnimation->Play();
        }
        return;
    }
    if (openSettings) {
        openSettings();
    }
}

void MenuButton::Update()
{
    auto* press = GetGameObject()->GetComponent<HudButton>();
    dPer = press != nullptr && press->rule.hold ? 1.0f : 0.0f;
    // Nothing is rescaled once per equals dPer. At per 0.5 the scale is 1 + 0.3 * 0.5 = 1.15.
    if (per != dPer && spriteContainer != nullptr) {
        per = Library::UpdatePer(per, dPer, 0.1f);
        float s = 1.0f + 0.3f * per;
        spriteContainer->GetTransform().SetLocalScale({s, s, 1});
    }
}
