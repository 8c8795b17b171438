/*
 * Builds rows of the lose window and checks which parts Prepare switches on. A points objective
 * uses one container and the other objectives share a second one, where a tick, a wide text or a
 * short text is shown. Prepare gets the amount still missing and the goal, and works out the text
 * and the fill from these two. The second test reuses one row to check its icon.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/support/PresentationFixture.h"
#include "game/board/BoardArt.h"
#include "game/level/ObjectiveLosePanel.h"

namespace {

class ObjectiveLosePanelTest : public enginetest::PresentationFixture {};

TEST_F(ObjectiveLosePanelTest, RowsShowWhatIsMissingOrATick)
{
    struct Case {
        const char* what;
        // count1 is what is still missing and may be zero or negative once the goal is met; count2
        // is the goal itself.
        int id, monster, count1, count2;
        bool points, wide, tick;
        const char* text; // of the shown label
        float fill;       // points only
    };
    // Points with 3000 of 5000 missing are filled to 2000 / 5000 = 0.4, and their label keeps
    // showing the goal even when it is met. Green tiles with 9 of 12 missing read 12 - 9 = 3, so
    // "3/12", while reds show the missing 4 as it is.
    const Case cases[] = {
        {"points under way", 1001, 0, 3000, 5000, true, false, false, "5000", 0.4f},
        {"points met", 1001, 0, 0, 5000, true, false, true, "5000", 1.0f},
        {"a goal of 0 is met, no 0/0", 1001, 0, 0, 0, true, false, true, "0", 1.0f},
        {"green tiles under way", 1006, 0, 9, 12, false, true, false, "3/12", 0},
        {"green tiles past their goal", 1006, 0, -2, 12, false, false, true, "", 0},
        {"reds missing", 3, 0, 4, 20, false, false, false, "4", 0},
        {"reds done", 3, 0, 0, 20, false, false, true, "", 0},
        {"monster", 1005, 2, 6, 10, false, false, false, "6", 0},
    };
    auto* canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectiveLosePanel* row = ObjectiveLosePanel::Build(canvas->GetGameObject(), "Row", 100);
        row->Prepare(c.id, c.monster, c.count1, c.count2);
        EXPECT_EQ(row->pointsContainer->ActiveSelf(), c.points);
        EXPECT_EQ(row->normalContainer->ActiveSelf(), !c.points);
        if (c.points) {
            EXPECT_EQ(row->pcPoints->text, c.text);
            EXPECT_NEAR(row->pcProgress->fillAmount, c.fill, 1e-5f);
            EXPECT_EQ(row->pcProgress->GetGameObject()->ActiveSelf(), !c.tick);
            EXPECT_EQ(row->pcTick->ActiveSelf(), c.tick);
            // The checks below concern the normal container, which a points row keeps hidden.
            continue;
        }
        EXPECT_EQ(row->ncTick->ActiveSelf(), c.tick);
        EXPECT_EQ(row->ncTextWide->GetGameObject()->ActiveSelf(), c.wide);
        // Tick, wide text and short text exclude one another, so the short one is left when
        // neither of the others is shown.
        EXPECT_EQ(row->ncText->GetGameObject()->ActiveSelf(), !c.wide && !c.tick);
        if (c.wide) {
            EXPECT_EQ(row->ncTextWide->text, c.text);
        } else if (!c.tick) {
            EXPECT_EQ(row->ncText->text, c.text);
        }
    }
}

TEST_F(ObjectiveLosePanelTest, IconsComeFromTheWindowsTableAndTheMonsterMovesItsAnchors)
{
    auto* canvas = MakeCanvas();
    ObjectiveLosePanel* row = ObjectiveLosePanel::Build(canvas->GetGameObject(), "Row", 100);
    row->Prepare(1006, 0, 3, 12);
    EXPECT_EQ(row->ncSprite->sprite, "objective/green_tiles");
    row->Prepare(1007, 0, 3, 12);
    EXPECT_EQ(row->ncSprite->sprite, "objective/cage");
    row->Prepare(1005, 4, 1, 1);
    EXPECT_EQ(row->ncSprite->sprite, BoardArt::MonsterSprite(4));
    // The anchors are read after the monster was prepared on a row that had already shown two
    // other icons, so Prepare has to set them itself.
    auto* rect = row->ncSprite->GetGameObject()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchorMin.y, 0.09182f, 1e-6f);
    EXPECT_NEAR(rect->anchorMax.y, 1.0f, 1e-6f);
}

} // namespace
