/*
 * Tests a power-up button from its unlock rule to its taps. The profile's passed levels decide
 * whether it is unlocked when it wakes or is refreshed, and until then it takes no count. The
 * count then chooses the badge and whether a tap selects the button or opens the buy window. The
 * profile is one shared object, so both fixtures clear it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/support/PresentationFixture.h"
#include "game/level/HudButton.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/PowerupButton.h"
#include "engine/text/TextLabel.h"
#include "support/QuietLog.h"

namespace {

class PowerupButtonTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileManager::instance().ClearProfile(); }
    void TearDown() override { ProfileManager::instance().ClearProfile(); }
    // Marks a level as passed in the shared profile. Buttons that are already awake notice it at
    // their next Refresh.
    static void Pass(int level) { ProfileManager::instance().profile.levelStats[static_cast<size_t>(level)].passed = true; }
};

TEST_F(PowerupButtonTest, OnLevelThirtyNotYetPassedInfuseIsOpenAndLaterToolsLocked)
{
    Pass(8);
    Pass(19);
    // Ids start at 1, so entry 0 is a filler that the loop does not read. Infuse, id 3, is open on
    // level 30 itself although that level has not been passed.
    const bool expected[6] = {false, true, true, true, false, false};
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(PowerupButton::IsUnlockedOn(id, 30), expected[id]) << id;
    }
    EXPECT_FALSE(PowerupButton::IsUnlockedOn(3, 31)); // another level: infuse waits for 30 passed
    QuietLog quiet;
    engine::log::Capture log;
    // An id without a power-up counts as locked and is named in the log.
    EXPECT_FALSE(PowerupButton::IsUnlockedOn(7, 30));
    EXPECT_TRUE(log.Contains("id 7"));
}

TEST_F(PowerupButtonTest, RefreshOnlyUnlocksAndStartsAtNone)
{
    engine::Engine engine;
    engine::GameObject* o = engine::GameObject::Create("Clonner");
    o->SetActive(false);
    auto* button = o->AddComponent<PowerupButton>();
    button->id = 4;
    o->SetActive(true);
    EXPECT_FALSE(button->unlocked);
    EXPECT_FALSE(button->IsEnabled()); // a locked button is a disabled component
    // The 3 is dropped, not kept for later: after the unlock below the count is still 0 until Set
    // is called again.
    button->Set(3);
    EXPECT_EQ(button->count, 0); // no count on a locked button
    button->Refresh();
    EXPECT_FALSE(button->unlocked);

    Pass(45);
    button->Refresh();
    EXPECT_TRUE(button->unlocked);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_EQ(button->count, 0);
    button->Set(2);
    EXPECT_EQ(button->count, 2);
    // Emptying the profile takes away the pass of level 45 that opened this button, so a Refresh
    // that recomputed the state from scratch would lock it.
    ProfileManager::instance().ClearProfile();
    button->Refresh(); // never locked again during the level
    EXPECT_TRUE(button->unlocked);
}

TEST_F(PowerupButtonTest, TheLooksBadgesSparklesAndReminderFollowTheButtonsState)
{
    engine::Engine engine;
    Pass(8);
    // Build runs while the object is inactive, so the id is known when the button wakes and reads
    // the profile.
    auto build = [](int id) {
        engine::GameObject* o = engine::GameObject::Create("Button");
        o->SetActive(false);
        PowerupButton* b = PowerupButton::Build(o, id, 1.0f);
        o->SetActive(true);
        return b;
    };
    PowerupButton* rainbow = build(5);
    EXPECT_TRUE(rainbow->lockGO->ActiveSelf());
    // The "+" badge is in this list too: a count of 0 brings it up on an unlocked button, but not
    // on a locked one.
    for (engine::GameObject* hidden : {rainbow->normalGO, rainbow->textGO, rainbow->counterBg, rainbow->counterPlusBg}) {
        EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name(); // greyed with a lock, no count
    }

    PowerupButton* hammer = build(1);
    EXPECT_FALSE(hammer->lockGO->ActiveSelf());
    EXPECT_TRUE(hammer->normalGO->ActiveSelf());
    struct Case {
        int count;
        const char* label;
        bool countBadge;
    };
    // Going 0, 3, 0 checks the switch of badges in both directions. At 0 the label is an empty
    // text, not "0".
    for (const Case& c : {Case{0, "", false}, Case{3, "3", true}, Case{0, "", false}}) {
        hammer->Set(c.count);
        EXPECT_EQ(hammer->counterText->text, c.label);
        EXPECT_EQ(hammer->counterBg->ActiveSelf(), c.countBadge) << c.count;
        EXPECT_EQ(hammer->counterPlusBg->ActiveSelf(), !c.countBadge) << c.count; // "+" when none is owned
    }
    hammer->Set(2);
    hammer->Select();
    EXPECT_TRUE(hammer->particleSystemGO->ActiveSelf()) << "sparkles while selected";
    hammer->Deselect();
    EXPECT_FALSE(hammer->particleSystemGO->ActiveSelf());

    hammer->StartReminderAnimation();
    EXPECT_TRUE(hammer->reminderAnimation->IsPlaying(PowerupButton::REMINDER_CLIP));
    EXPECT_TRUE(hammer->reminderParticles->ActiveSelf());
    // A few frames let the clip move the scale away from rest, so the check on the parent of
    // normalGO shows that stopping also restores the pose.
    engine.RunFrames(5);
    hammer->StopReminderAnimation();
    EXPECT_FALSE(hammer->reminderAnimation->IsPlaying());
    EXPECT_FALSE(hammer->reminderParticles->ActiveSelf());
    engine::GameObject* look = hammer->normalGO->Parent();
    EXPECT_FLOAT_EQ(look->GetTransform().LocalScale().x, 1.0f) << "back at its rest pose";
}

class PowerupButtonReleaseTest : public enginetest::PresentationFixture {
protected:
    void SetUp() override
    {
        PresentationFixture::SetUp();
        ProfileManager::instance().ClearProfile();
        // This must be set before a test activates its button, because the button reads the
        // profile when it wakes.
        ProfileManager::instance().profile.levelStats[8].passed = true; // the hammer is open
    }
    void TearDown() override
    {
        PresentationFixture::TearDown();
        ProfileManager::instance().ClearProfile();
    }
    // Press and release are injected in separate frames, so that the input is stepped once with
    // the button down and once after it was let go.
    void TapWorld(engine::Vec2 at)
    {
        engine::Input::InjectPressWorld(at);
        engine->Step();
        engine::Input::InjectReleaseWorld(at);
        engine->Step();
    }
};

TEST_F(PowerupButtonReleaseTest, ATapSelectsAReleaseElsewhereDeselectsUnlessATipShows)
{
    engine::GameObject* o = engine::GameObject::Create("Hammer");
    o->SetActive(false);
    auto* b = o->AddComponent<PowerupButton>();
    b->id = 1;
    bool tip = false;
    int buyOffers = 0;
    b->anyTipActive = [&tip] { return tip; };
    // Another id would add 100, so the single check for 1 below proves both that there was one
    // offer and that it was for this button.
    b->openBuyWindow = [&buyOffers](int id) { buyOffers += id == 1 ? 1 : 100; };
    o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    o->AddComponent<HudButton>()->canHold = [] { return true; };
    o->SetActive(true);
    ASSERT_TRUE(b->unlocked);

    b->Set(0);
    TapWorld({0, 0});
    EXPECT_FALSE(b->IsSelected()); // none owned: the buy offer instead
    EXPECT_EQ(buyOffers, 1);

    b->Set(2);
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool tipShown;
        bool selectedAfter;
    };
    // The cases build on one another, as the button stays selected from the first to the third. A
    // second tap on it does not toggle it off, and a release elsewhere deselects it only in the
    // last case, when no tip is shown.
    const Case cases[] = {
        {"on the unselected button", {0, 0}, false, true},
        {"on the selected button again", {0, 0}, false, true},
        {"elsewhere while a tip shows", {3, 3}, true, true},
        {"elsewhere", {3, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tip = c.tipShown;
        TapWorld(c.at);
        EXPECT_EQ(b->IsSelected(), c.selectedAfter);
    }
}

} // namespace
