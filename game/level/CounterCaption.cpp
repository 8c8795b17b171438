/*
 * Shows one countdown number at a time on a reused object: Set writes the text and its gradient
 * and starts the pop, FadeOut plays the second clip. Neither destroys the object; its owner does
 * that.
 */
#include "game/level/CounterCaption.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/level/CaptionColors.h"

using engine::anim::AnimationClip;
using engine::anim::Property;

void CounterCaption::AddClips(engine::AnimationPlayer& player)
{
    player.AddClip(AnimationClip(POP_CLIP)
                       .Scale("", {{0, 0.5f}, {0.12f, 1.12f}, {0.22f, 1}})
                       .Curve("", Property::ALPHA, {{0, 0}, {0.08f, 1}}));
    player.AddClip(AnimationClip(FADE_OUT_CLIP)
                       .Scale("", {{0, 1}, {0.3f, 1.4f}})
                       .Curve("", Property::ALPHA, {{0, 1}, {0.3f, 0}}));
    // Nothing plays on enabling, because Set and FadeOut choose the clip themselves.
    player.playOnEnable = false;
}

void CounterCaption::Awake()
{
    // Pointers set beforehand are kept; otherwise the search passes true to reach inactive
    // children too.
    if (myText == nullptr) {
        myText = GetGameObject()->GetComponentInChildren<engine::TextLabel>(true);
    }
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>(true);
    }
}

void CounterCaption::Set(int number)
{
    if (myText != nullptr) {
        myText->text = std::to_string(number);
        auto [top, bottom] = CaptionColors::ForCounter(number);
        myText->SetGradient(top, bottom);
    }
    if (myAnimation != nullptr) {
        // Every new number pops again.
        myAnimation->Play(POP_CLIP);
        // Rewinding restarts a pop still running from the previous number, which Play alone might
        // leave where it was.
        myAnimation->Rewind(POP_CLIP);
    }
}

void CounterCaption::FadeOut()
{
    if (myAnimation != nullptr) {
        myAnimation->Play(FADE_OUT_CLIP);
    }
}
