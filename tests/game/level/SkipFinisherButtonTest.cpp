/*
 * Checks how the skip button leaves and returns. Hide makes it non-interactable at once and plays
 * a clip, and when the clip ends the object switches itself off. Activating it again resets both
 * the hiding flag and the button.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/support/PresentationFixture.h"
#include "engine/ui/Button.h"
#include "game/level/SkipFinisherButton.h"

namespace {

class SkipFinisherButtonTest : public enginetest::PresentationFixture {};

TEST_F(SkipFinisherButtonTest, HidingPlaysItsClipThenHidesItselfAndShowsAgainReady)
{
    auto* canvas = MakeCanvas();
    engine::RectTransform* rect = MakeRect("Skip", canvas->GetGameObject(), {100, 100, 200, 70});
    engine::GameObject* o = rect->GetGameObject();
    o->SetActive(false);
    auto* button = o->AddComponent<engine::Button>();
    SkipFinisherButton::AddClips(*o->AddComponent<engine::AnimationPlayer>(), 110);
    auto* skip = o->AddComponent<SkipFinisherButton>();
    o->SetActive(true);
    engine->RunFrames(30);

    skip->Hide();
    EXPECT_TRUE(skip->myAnimation->IsPlaying("tutorialTipDownBack"));
    EXPECT_FALSE(button->interactable);
    engine->RunFrames(10);
    // Ten frames of the 0.3 s clip, about 18 frames long, have passed. A restart here would keep
    // it running until about frame 28, and the object would still be active at frame 20, where it
    // is checked.
    skip->Hide(); // already going: not restarted
    engine->RunFrames(10);
    EXPECT_FALSE(o->ActiveSelf()); // 0.33 s: the 0.3 s clip has ended

    o->SetActive(true);
    EXPECT_FALSE(skip->isHideing);
    EXPECT_TRUE(button->interactable);
}

} // namespace
