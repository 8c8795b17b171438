// The tutorial overlay's state: the fade, the clean-up, the hand's gesture, the rebuild on a turn of the
// screen, the bubble and the guide.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/TutorialOverlay.h"
#include "game/windows/WindowArt.h"
#include "game/support/FlowFixture.h"

namespace {

// One step at 60 frames a second. The frame counts in these tests rest on it: 18 steps make 0.3 s,
// and the 25 steps of a fade about 0.42 s.
constexpr float FRAME = 1.0f / 60.0f;

// The overlay is a plain member stepped by hand, so the tests count its steps exactly, apart from
// the engine's own frames.
class TutorialOverlayTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        overlay.SetBoardDim(8);
        // A cell is 1.0 wide and the board is centred on the origin, so distances in world units
        // can be read as cells. Portrait mode also decides which of a circle's two references is
        // used.
        overlay.Prepare(0.0f, 0.0f, 1.0f, -5.0f, 5.0f, 7.0f, -7.0f, GUI_MODE::PORTRAIT);
    }
    // Returns the number of steps taken. Comparing floats with != works because the fade lands
    // exactly on 0 and 1; should it not, the loop gives up at 1000 and the count fails the test
    // instead of hanging it.
    int FramesUntil(float target)
    {
        int n = 0;
        while (overlay.Alpha() != target && n < 1000) {
            overlay.Step(FRAME);
            ++n;
        }
        return n;
    }
    TutorialOverlay overlay;
};

TEST_F(TutorialOverlayTest, FadesInTwentyFiveFramesAndForgetsItsCellsOnceClosed)
{
    overlay.AddElement(3, 3);
    overlay.AddHand(4, 2, 5, 2, 0.0f);
    overlay.AddText("Swap", DIRECTION::UP);
    overlay.SetAnywhereText(true);
    overlay.Show();
    EXPECT_EQ(overlay.Alpha(), 0.0f);
    EXPECT_EQ(overlay.Bubble(), "up");
    EXPECT_FALSE(overlay.HandActive());
    EXPECT_EQ(FramesUntil(1.0f), 25);
    overlay.Step(FRAME);
    EXPECT_TRUE(overlay.HandActive()) << "the hand shows once fully faded in";

    overlay.Hide();
    // The closing clip is set by Hide itself, before a single step is taken.
    EXPECT_EQ(overlay.BubbleClip(), "tutorialTipUpBack");
    overlay.Step(FRAME);
    EXPECT_FALSE(overlay.HandActive()) << "the hand goes at once on fade-out";
    // A fade takes 25 steps either way, and the step just above already took the first, which
    // leaves 24.
    EXPECT_EQ(FramesUntil(0.0f), 24);
    EXPECT_TRUE(overlay.Closed());
    EXPECT_FALSE(overlay.Showed());
    EXPECT_TRUE(overlay.Pieces().empty());
    EXPECT_EQ(overlay.Bubble(), "");

    // The cells are forgotten, the text is kept: a bare Show darkens the whole screen with the old bubble.
    overlay.Show();
    ASSERT_EQ(overlay.Pieces().size(), 1u);
    EXPECT_EQ(overlay.Pieces()[0].kind, OverlayGeometry::Kind::FULL);
    EXPECT_EQ(overlay.Bubble(), "up");
}

TEST_F(TutorialOverlayTest, TheHandStopsShortOfTheEndCellAndPauses)
{
    overlay.AddElement(4, 2);
    overlay.AddHand(4, 2, 5, 2, 0.0f);
    overlay.Show();
    FramesUntil(1.0f);
    // The hand goes from row 4 to row 5. Higher rows lie lower on the screen, so the way it has
    // gone is startY minus the lowest y seen.
    const float startY = OverlayGeometry::CellCentre(overlay.Frame(), 4, 2).y;
    float lowest = startY;
    int frames = 0;
    while (overlay.HandPer()[0] < 1.0f && frames < 200) {
        overlay.Step(FRAME);
        lowest = std::min(lowest, overlay.HandPosition().y);
        ++frames;
    }
    // The offset follows the sine of the progress and not the progress itself: at 1.0 it is sin(1)
    // = 0.841, times a cell size of 1.0. A larger cell in Prepare would scale the expected value
    // with it.
    EXPECT_NEAR(startY - lowest, std::sin(1.0f), 1e-4f) << "0.841 of a cell, never the end cell";
    int pause = 0;
    // The progress stays off zero during the pause and goes back to exactly 0 when the gesture
    // restarts, so this loop counts the pause alone.
    while (overlay.HandPer()[0] != 0.0f && pause < 200) {
        overlay.Step(FRAME);
        ++pause;
    }
    EXPECT_EQ(pause, 18) << "300 ms at 60 frames a second";
    EXPECT_NEAR(overlay.HandPosition().y, startY, 1e-4f) << "and the gesture starts again";
}

TEST_F(TutorialOverlayTest, ATurnOfTheScreenRebuildsForTheNewModeAndTheFadeGoesOn)
{
    // The two references differ in both coordinates, so one look at a piece's centre tells which
    // was used: y = 5 is the portrait one, x = 3 the landscape one.
    engine::GameObject* landscape = engine::GameObject::Create("SlotLandscape");
    landscape->GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    engine::GameObject* portrait = engine::GameObject::Create("SlotPortrait");
    portrait->GetTransform().SetPosition({-1.0f, 5.0f, 0.0f});
    overlay.AddCircle(2.0f, landscape, portrait);
    overlay.Show();
    // Ten of the fade's 25 steps leave the alpha strictly between 0 and 1, where a restarted or a
    // skipped fade would both show.
    for (int i = 0; i < 10; ++i) {
        overlay.Step(FRAME);
    }
    const float midFade = overlay.Alpha();
    EXPECT_FLOAT_EQ(overlay.Pieces()[0].centre.y, 5.0f);
    // Prepare is called while the overlay is showing. It has to build the pieces again from the
    // stored circle and leave the alpha alone; only the next Step moves the fade on.
    overlay.Prepare(0.0f, 0.0f, 1.0f, -9.0f, 9.0f, 5.0f, -5.0f, GUI_MODE::LANDSCAPE_NARROW);
    ASSERT_EQ(overlay.Pieces()[0].kind, OverlayGeometry::Kind::CIRCLE);
    EXPECT_FLOAT_EQ(overlay.Pieces()[0].centre.x, 3.0f) << "the landscape reference";
    EXPECT_FLOAT_EQ(overlay.Alpha(), midFade);
    overlay.Step(FRAME);
    EXPECT_GT(overlay.Alpha(), midFade);

    // A reference that is gone gives the whole cover.
    overlay.Hide();
    // Closing fully drops the old circle, so the next Show has only the null references to work
    // from.
    FramesUntil(0.0f);
    overlay.AddCircle(2.0f, nullptr, nullptr);
    overlay.Show();
    ASSERT_EQ(overlay.Pieces().size(), 1u);
    EXPECT_EQ(overlay.Pieces()[0].kind, OverlayGeometry::Kind::FULL);
}

TEST_F(TutorialOverlayTest, AnEmptyTextShowsNoBubbleAndTheGuideFollowsTheSection)
{
    overlay.AddText("", DIRECTION::DOWN);
    overlay.Show();
    EXPECT_EQ(overlay.Bubble(), "");
    overlay.Hide();
    EXPECT_EQ(overlay.BubbleClip(), "") << "no bubble, no clip";

    struct Case {
        int level;
        AVATAR_TYPE guide;
    };
    // 16 and 17 lie on either side of a section's border, so an AUTO guide that changes one level
    // early or late fails here.
    for (Case c : {Case{16, AVATAR_TYPE::CAPITAN}, Case{17, AVATAR_TYPE::HAWAI_GIRL}, Case{1000, AVATAR_TYPE::ZOOLOGIST}}) {
        EXPECT_EQ(TutorialOverlay::ResolveAvatar(AVATAR_TYPE::AUTO, c.level), c.guide) << c.level;
    }
    // A guide named outright is kept, although level 16 would give the captain under AUTO.
    EXPECT_EQ(TutorialOverlay::ResolveAvatar(AVATAR_TYPE::DRUID, 16), AVATAR_TYPE::DRUID);
}


TEST_F(TutorialOverlayTest, TheBubbleKeepsToTheBoardInLandscapeAndShowsTheGuidesPortrait)
{
    engine->SetScreenSize(960, 540);
    engine::GameObject* object = engine::GameObject::Create("Overlay");
    // Unlike the fixture's overlay, this one sits on a game object, because the test looks up the
    // bubble among the object's children.
    auto* shown = object->AddComponent<TutorialOverlay>();
    shown->SetBoardDim(8);
    // The board spans x -4.2 to 2.2 on a screen from -9 to 9; the side panels lie beyond it.
    shown->Prepare(-1.0f, 0.0f, 0.8f, -9.0f, 9.0f, 5.0f, -5.0f, GUI_MODE::LANDSCAPE_NARROW);
    shown->AddText("Swap", DIRECTION::UP);
    shown->SetAvatar(AVATAR_TYPE::HAWAI_GIRL);
    shown->Show();
    engine->Step();
    engine::GameObject* bubble = object->FindChild("TutorialOverlayPieces/Bubble");
    ASSERT_NE(bubble, nullptr);
    // The width is taken from the panel's sprite, and half of it to each side of the bubble's
    // position gives the edges. So the bubble has to be both shifted and narrow enough to fit.
    const float width = bubble->FindChild("Panel")->GetComponent<engine::SpriteRenderer>()->size.x;
    const float x = bubble->GetTransform().Position().x;
    EXPECT_GE(x - width / 2, -4.2f);
    EXPECT_LE(x + width / 2, 2.2f);
    EXPECT_GT(bubble->GetTransform().Position().y, 3.0f) << "at the top edge for UP";
    EXPECT_EQ(bubble->FindChild("Guide")->GetComponent<engine::SpriteRenderer>()->sprite,
              WindowArt::GuidePortrait(AVATAR_TYPE::HAWAI_GIRL));
}

} // namespace
