/*
 * Covers one objective of the in-level HUD, from its first count to the tick and back. Prepare
 * picks the container and icon for the id, and Set is then called with the amount still missing
 * whenever it changes. Points fill a bar, green tiles show done over total, and the others show
 * the remaining count. The tests also cover the blink of the animated piece and the monster's
 * icon.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/CharacterAnimator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/support/PresentationFixture.h"
#include "game/board/BoardArt.h"
#include "game/level/Objective.h"

namespace {

class ObjectiveTest : public enginetest::PresentationFixture {
protected:
    // Builds the view, lets one frame pass, then prepares it and sets the full count, so a test
    // starts with nothing achieved: an empty bar for points, "0/12" for twelve green tiles.
    Objective* Make(int id, int count, int monster = 0)
    {
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        Objective* view = Objective::Build(holder, 1.0f);
        engine->Step();
        view->Prepare(id, count, monster);
        view->Set(count);
        return view;
    }
    static bool Shown(engine::GameObject* o) { return o->ActiveSelf(); }
    static std::string IconSprite(Objective* v) { return v->iconObject->GetComponent<engine::SpriteRenderer>()->sprite; }
};

TEST_F(ObjectiveTest, APointsGoalFillsAndIsReplacedByTheTick)
{
    Objective* v = Make(1001, 5000);
    EXPECT_TRUE(Shown(v->pointsContainer));
    EXPECT_FALSE(Shown(v->normalContainer));
    EXPECT_FALSE(Shown(v->greenTileContainer));
    EXPECT_EQ(v->pcText->text, "5000");
    EXPECT_FLOAT_EQ(v->pcProgress->fill, 0.0f);
    v->Set(3000); // 2000 points made
    EXPECT_FLOAT_EQ(v->pcProgress->fill, 0.4f);
    EXPECT_FALSE(Shown(v->doneMark));
    // Going past the goal gives a negative remainder, which counts as done just like 0; the tick
    // then takes the place of the bar.
    v->Set(-200);
    EXPECT_FALSE(Shown(v->pcProgressObject));
    EXPECT_TRUE(Shown(v->doneMark));
    EXPECT_TRUE(v->tickAnimation->IsPlaying("tick"));
}

TEST_F(ObjectiveTest, GreenTilesCountDoneOverTotalAndPlayTheirClips)
{
    Objective* v = Make(1006, 12);
    EXPECT_TRUE(Shown(v->greenTileContainer));
    EXPECT_EQ(v->gtcText->text, "0/12");
    // Set takes what is left, so 9 of 12 reads as 12 - 9 = 3 done.
    v->Set(9);
    EXPECT_EQ(v->gtcText->text, "3/12");
    v->Set(0);
    EXPECT_FALSE(Shown(v->gtcTextObject));
    EXPECT_TRUE(Shown(v->doneMark));
    EXPECT_TRUE(v->gtcCounterBgAnimation->IsPlaying("gtcCounterBg"));
    // Done is not final: a remainder above 0 must bring the text back, take the tick away and play
    // the reverse clip.
    v->Set(1); // a green tile lost again
    EXPECT_TRUE(Shown(v->gtcTextObject));
    EXPECT_FALSE(Shown(v->doneMark));
    EXPECT_EQ(v->gtcText->text, "11/12");
    EXPECT_TRUE(v->gtcCounterBgAnimation->IsPlaying("gtcCounterBgBack"));
}

TEST_F(ObjectiveTest, AReopenedGoldSlotShowsItsCountAgain)
{
    Objective* v = Make(1002, 4);
    EXPECT_EQ(IconSprite(v), "objective/gold");
    EXPECT_EQ(v->ncText->text, "4");
    // At 0 the number gives way to the tick, and the next Set has to undo both.
    v->Set(0);
    EXPECT_FALSE(Shown(v->ncTextObject));
    EXPECT_TRUE(Shown(v->doneMark));
    v->Set(1); // the monster laid a new gold tile
    EXPECT_TRUE(Shown(v->ncTextObject));
    EXPECT_EQ(v->ncText->text, "1");
    EXPECT_FALSE(Shown(v->doneMark));
}

TEST_F(ObjectiveTest, ThreeRedArrivalsBlinkOnceAndTheHedgehogNever)
{
    Objective* red = Make(3, 10);
    Objective* hedgehog = Make(7, 10);
    hedgehog->PlaySkeletonAnimation();
    EXPECT_FALSE(hedgehog->skeletonAnimationPlaying);

    red->PlaySkeletonAnimation();
    // The animated pieces are indexed by objective id, so 3 is the red one. It stands in for the
    // static icon while it plays, which is why one is shown and the other hidden.
    engine::GameObject* animated = red->skeletonAnimation[3];
    ASSERT_TRUE(red->skeletonAnimationPlaying);
    EXPECT_TRUE(Shown(animated));
    EXPECT_FALSE(Shown(red->iconObject));
    EXPECT_EQ(animated->GetComponent<engine::CharacterAnimator>()->CurrentAnimation(), "Idle_Blink");
    // The two later arrivals come at frame 15. A blink lasts about 40 frames, so one restarted
    // there would run until about frame 55 and still be playing at frame 42, where the checks are
    // made.
    engine->RunFrames(15);
    red->PlaySkeletonAnimation();
    red->PlaySkeletonAnimation();
    engine->RunFrames(27); // 0.7 s after the first arrival: one blink of 0.667 s, not restarted
    EXPECT_FALSE(red->skeletonAnimationPlaying);
    EXPECT_FALSE(Shown(animated));
    EXPECT_TRUE(Shown(red->iconObject));
}

TEST_F(ObjectiveTest, TheMonsterShowsItsPictureLargerAndAnUnknownOneNothing)
{
    Objective* v = Make(1005, 8, 3);
    EXPECT_EQ(IconSprite(v), BoardArt::MonsterSprite(3));
    EXPECT_NEAR(v->iconObject->GetTransform().LocalScale().x, 0.4584993f, 1e-6f);
    EXPECT_NEAR(v->iconObject->GetTransform().LocalPosition().z, -1.0f, 1e-6f);
    QuietLog quiet;
    engine::log::Capture log;
    // Kind 12 is past the nine known monsters: the view is still built, but its icon has an empty
    // sprite name and the kind is logged.
    Objective* unknown = Make(1005, 8, 12);
    EXPECT_EQ(IconSprite(unknown), "");
    EXPECT_TRUE(log.Contains("monster kind 12"));
}

} // namespace
