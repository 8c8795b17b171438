/*
 * Prepares one pre-level objective view three times over, for a monster, for points and for green
 * tiles. Since the view is reused, each Prepare must undo what the one before it left behind, both
 * in the containers and in the icon's anchors.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/support/PresentationFixture.h"
#include "game/board/BoardArt.h"
#include "game/level/ObjectiveUI.h"

namespace {

class ObjectiveUITest : public enginetest::PresentationFixture {};

TEST_F(ObjectiveUITest, PreLevelViewsShowTheGoalWithItsPicture)
{
    auto* canvas = MakeCanvas();
    ObjectiveUI* view = ObjectiveUI::Build(canvas->GetGameObject(), "Objective", 100);
    auto* icon = view->ncSprite->GetGameObject()->GetComponent<engine::RectTransform>();

    view->Prepare(1005, 12, 9);
    EXPECT_TRUE(view->normalContainer->ActiveSelf());
    EXPECT_EQ(view->ncSprite->sprite, BoardArt::MonsterSprite(9));
    EXPECT_NEAR(icon->anchorMax.x, 0.9197576f, 1e-6f);
    EXPECT_EQ(view->ncText->text, "12");

    // Kind 9 is passed along with a points objective and must have no effect: the icon returns to
    // its usual anchors.
    view->Prepare(1001, 25000, 9);
    EXPECT_FALSE(view->normalContainer->ActiveSelf());
    EXPECT_TRUE(view->pointsContainer->ActiveSelf());
    EXPECT_EQ(view->pcText->text, "25000");
    EXPECT_NEAR(icon->anchorMax.x, 0.828463f, 1e-6f); // back to the usual place

    // This brings back the normal container that the points objective hid. The goal is a bare "12"
    // here, without a done part.
    view->Prepare(1006, 12, 0);
    EXPECT_TRUE(view->normalContainer->ActiveSelf());
    EXPECT_EQ(view->ncSprite->sprite, "objective/green_tiles");
    EXPECT_EQ(view->ncText->text, "12");
}

} // namespace
