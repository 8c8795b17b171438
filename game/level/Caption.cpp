/*
 * Start finds the label and player where none were given, takes the next praise text and moves the
 * shared index on; Update destroys the object once its clip no longer plays.
 */
#include "game/level/Caption.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"

using engine::anim::AnimationClip;
using engine::anim::Property;

int Caption::index = 0;

void Caption::AddClips(engine::AnimationPlayer& player)
{
    player.AddClip(AnimationClip(POP_CLIP)
                       .Scale("", {{0, 0.2f}, {0.15f, 1.15f}, {0.25f, 1}, {0.9f, 1}, {1.2f, 0.9f}})
                       .Curve("", Property::POSITION_Y, {{0, 1}, {0.9f, 1.1f}, {1.2f, 1.5f}})
                       .Curve("", Property::ALPHA, {{0, 0}, {0.1f, 1}, {0.9f, 1}, {1.2f, 0}}));
    player.SetDefaultClip(POP_CLIP);
}

void Caption::Start()
{
    if (myText == nullptr) {
        myText = GetGameObject()->GetComponentInChildren<engine::TextLabel>();
    }
    if (myAnimation == nullptr) {
        myAnimation = GetGameObject()->GetComponentInChildren<engine::AnimationPlayer>();
    }
    if (captionsTexts.empty()) {
        return;
    }
    // The index outlives a level, so a shorter list may leave it out of range: index 4 with three
    // texts starts again at 0.
    if (index < 0 || index >= static_cast<int>(captionsTexts.size())) {
        index = 0;
    }
    if (myText != nullptr) {
        myText->text = captionsTexts[static_cast<size_t>(index)];
    }
    index = (index + 1) % static_cast<int>(captionsTexts.size());
}

void Caption::Update()
{
    // Without a player the caption goes on its first update instead of staying on the board for
    // good.
    if (myAnimation == nullptr || !myAnimation->IsPlaying()) {
        engine::Destroy(GetGameObject());
    }
}
