/*
 * Runs the reward popup in a headless engine, frame by frame, from its opening to its closing.
 * Each test hands a reward list to the popup, activates it and steps the engine until the claim
 * button appears; from then on a tap sends the icons away, and the popup deactivates itself when
 * they are gone. The tests read the icons' places, labels and start frames directly from the
 * popup's objects. One popup is built per test, so showing it twice within a test checks what is
 * left over from the first time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Presentation.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/services/NotificationReward.h"
#include "game/services/NotificationRewardPopup.h"
#include "support/QuietLog.h"

namespace {

using Type = NOTIFICATION_REWARD_TYPE;

class NotificationRewardPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The insets are set through a static call, so values from an earlier test could otherwise
        // carry over into this layout.
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        engine::EngineOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        engine = std::make_unique<engine::Engine>(options);
        engine::PresentationOptions p;
        p.buildArt = false;
        engine::Presentation::Install(*engine, p);
        popup = NotificationRewardPopup::Build();
    }

    // Shows the rewards and runs until the claim button is up; false when it never comes.
    bool ShowUntilClaim(const std::vector<NotificationRewardItem>& rewards)
    {
        // The rewards go in before activation, as the opening starts to run with the first step
        // after it.
        popup->Prepare(rewards);
        popup->GetGameObject()->SetActive(true);
        // 240 frames are 4 seconds at 60 frames a second, a limit that turns a stuck opening into
        // a failed test instead of an endless loop.
        for (int i = 0; i < 240; ++i) {
            engine->Step();
            if (popup->claimButton->ActiveSelf()) {
                return true;
            }
        }
        return false;
    }

    std::vector<NotificationReward*> Icons() const
    {
        std::vector<NotificationReward*> icons;
        for (const auto& ref : popup->rewardsObjRefs) {
            icons.push_back(ref.Get());
        }
        return icons;
    }

    void Tap()
    {
        // Press and release are each followed by a step, so the popup sees them in two separate
        // frames.
        engine::Input::InjectPress({270, 300});
        engine->Step();
        engine::Input::InjectRelease({270, 300});
        engine->Step();
    }

    QuietLog quiet;
    std::unique_ptr<engine::Engine> engine;
    NotificationRewardPopup* popup = nullptr;
};

TEST_F(NotificationRewardPopupTest, ThreeIconsEndAtTheirPlacesAndLeaveLastFirstAQuarterSecondApart)
{
    ASSERT_TRUE(ShowUntilClaim({{Type::PWP_SHUFFLER, 3}, {Type::COINS, 1}, {Type::BOOSTER_BOMBSx3, 2}}));
    EXPECT_TRUE(popup->raycastBlocker->ActiveSelf());
    std::vector<NotificationReward*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    // Places are 1.8 apart and centred on 0: three icons start at -1.8, five at -3.6, and a single
    // one sits at 0.
    const float xs[] = {-1.8f, 0.0f, 1.8f};
    const char* labels[] = {"3", "", "2"}; // a single item shows no number
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(icons[i]->LocalPosition().x, xs[i], 1e-4);
        EXPECT_NEAR(icons[i]->LocalPosition().y, -1.0f, 1e-4);
        EXPECT_FLOAT_EQ(icons[i]->LocalScale().x, 1.0f);
        EXPECT_EQ(icons[i]->text->Text(), labels[i]);
    }
    EXPECT_EQ(icons[0]->sprite->sprite, "reward/shuffler");
    EXPECT_EQ(icons[2]->sprite->sprite, "reward/bombs");
    EXPECT_NEAR(popup->GetTransform().LocalScale().x, 540.0f / 960.0f, 1e-5) << "portrait scale";

    // A tap anywhere sends them away; each waits its turn before it moves.
    engine::Input::InjectPress({100, 100});
    engine->Step();
    engine::Input::InjectRelease({100, 100});
    // The release above is not stepped yet, so frame 0 of the loop is the frame that handles it;
    // -1 marks an icon that has not started.
    std::vector<int> startedAt(3, -1);
    int frame = 0;
    for (; frame < 240 && popup->GetGameObject()->ActiveSelf(); ++frame) {
        engine->Step();
        for (size_t i = 0; i < icons.size(); ++i) {
            if (startedAt[i] < 0 && icons[i]->per[1] > 0) {
                startedAt[i] = frame;
            }
        }
    }
    const int delays[] = {250, 125, 0};
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(startedAt[i], 0);
        // A start can fall only on a whole frame, hence the tolerance of about one frame: 125 ms
        // is 7.5 frames, and both frame 7 (116.7 ms) and frame 8 (133.3 ms) pass.
        EXPECT_NEAR(startedAt[i] * 1000.0 / 60.0, delays[i], 17.0);
        EXPECT_FALSE(icons[i]->GetGameObject()->ActiveSelf()) << "hidden at the end of its flight";
    }
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf()) << "closed once every icon has gone";
    EXPECT_FALSE(popup->raycastBlocker->ActiveSelf());
}

TEST_F(NotificationRewardPopupTest, ShowsAtMostFiveAndAFreshShowingStartsWithoutTheOldIcons)
{
    std::vector<NotificationRewardItem> seven(7, NotificationRewardItem{Type::COINS, 10});
    ASSERT_TRUE(ShowUntilClaim(seven));
    EXPECT_EQ(Icons().size(), 5u);
    EXPECT_NEAR(Icons().front()->LocalPosition().x, -3.6f, 1e-4);
    Tap();
    for (int i = 0; i < 240 && popup->GetGameObject()->ActiveSelf(); ++i) {
        engine->Step();
    }
    ASSERT_FALSE(popup->GetGameObject()->ActiveSelf());

    ASSERT_TRUE(ShowUntilClaim({{Type::COINS, 5}}));
    // One icon, not six, and centred for a count of one: the second showing neither keeps the old
    // five nor lays out around them.
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_NEAR(Icons().front()->LocalPosition().x, 0.0f, 1e-4);
}

TEST_F(NotificationRewardPopupTest, ATapBeforeTheClaimButtonDoesNotCloseIt)
{
    popup->Prepare({{Type::PWP_HAMMER, 1}, {Type::COINS, 20}});
    popup->GetGameObject()->SetActive(true);
    Tap(); // while the present is still dropping in
    // Another 90 frames, 1.5 seconds, give an early tap time to show an effect if it had been
    // remembered rather than dropped.
    engine->RunFrames(90);
    EXPECT_FALSE(popup->closeing);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
}

} // namespace
