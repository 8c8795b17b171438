/*
 * Builds the notice for a powerup that has run out, prepares it for one powerup index and checks
 * its wording, then confirms it and checks that it is marked as closing.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLabel.h"
#include "engine/support/PresentationFixture.h"
#include "game/windows/level/LevelWindowArt.h"
#include "game/windows/level/WindowBuyPowerupsNew.h"

namespace {

class WindowBuyPowerupsNewTest : public enginetest::PresentationFixture {};

TEST_F(WindowBuyPowerupsNewTest, TheStandInNoticeNamesThePowerupThatRanOut)
{
    auto* canvas = MakeCanvas();
    WindowBuyPowerupsNew* window = WindowBuyPowerupsNew::Build(canvas->GetGameObject());
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf()); // opened by its opener
    window->Prepare(1);
    EXPECT_EQ(LevelWindowArt::Body(window->GetGameObject())->text, "No hammers left");
    EXPECT_EQ(WindowBuyPowerupsNew::NoticeFor(5), "No rainbows left");
    // An index without a powerup name gets the general wording.
    EXPECT_EQ(WindowBuyPowerupsNew::NoticeFor(9), "None left");
    window->GetGameObject()->SetActive(true);
    window->OkClicked();
    EXPECT_TRUE(window->closing);
}

} // namespace
