/*
 * Plays a short pop on a caption and destroys the caption's object when the pop is over. Awake
 * finds the player and the label, Prepare sets text and colours, and Update watches for the end.
 */
#include "game/level/PointsCaption.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"
#include "game/level/CaptionColors.h"

using engine::anim::AnimationClip;
using engine::anim::Property;

void PointsCaption::AddClips(engine::AnimationPlayer& player, float startY)
{
    // The y keys are absolute, which is why startY is built into the clip; from 2 it rises to 2.6
    // in 0.9 seconds.
    player.AddClip(AnimationClip(POP_CLIP)
                       .Scale("", {{0, 0.6f}, {0.12f, 1.1f}, {0.2f, 1}})
                       .Curve("", Property::POSITION_Y, {{0, startY}, {0.9f, startY + 0.6f}})
                       .Curve("", Property::ALPHA, {{0, 1}, {0.6f, 1}, {0.9f, 0}}));
    player.SetDefaultClip(POP_CLIP);
}

void PointsCaption::Awake()
{
    if (animationGO == nullptr) {
        animationGO = GetGameObject();
    }
    if (textGO == nullptr) {
        textGO = GetGameObject();
    }
    myAnimation = animationGO->GetComponent<engine::AnimationPlayer>();
    text = textGO->GetComponent<engine::TextLabel>();
}

void PointsCaption::Prepare(const std::string& value, int chipId)
{
    // The label is looked up in Awake, so a call before that changes nothing.
    if (text == nullptr) {
        return;
    }
    auto [top, bottom] = CaptionColors::ForPoints(chipId);
    text->SetGradient(top, bottom);
    text->text = value;
}

void PointsCaption::Update()
{
    // The clip must be playing by the first Update, or the caption goes at once.
    if (myAnimation == nullptr || !myAnimation->IsPlaying()) {
        engine::Destroy(GetGameObject());
    }
}
