// The profile viewer headless: field validation, saves with their backend deltas on linked and
// unlinked profiles, pass all, the animals' unlock levels, and Back.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/devtools/ProfileViewer.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "tests/platform/support/MemoryFileLayer.h"

namespace {

// Opens the viewer's scene on a prepared profile. A test calls Open() before it touches `viewer`,
// which is null until then.
class ProfileViewerIntegrationTest : public gametest::FlowFixture {
protected:
    void Open(bool linked)
    {
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = engine::PlatformKind::EDITOR;
        engine::Application::Configure(settings);
        Profile& p = ProfileManager::instance().profile;
        p.onlineProfile = linked;
        p.onlineProfileId = linked ? "acc-7" : "";
        // The starting balance the deltas are measured from: saving 250 must queue 150.
        p.coins = 100;
        // The manager is a singleton, so a fresh queue keeps the deltas of an earlier test out of
        // this one.
        DatabaseManager::instance().transactions = TransactionsQueue();
        // The queue file is written at every event: in memory here, so 820 levels stay quick.
        DatabaseManager::instance().SetFileLayer(&layer);
        ProfileViewer::Register();
        engine::SceneManager::LoadScene(ProfileViewer::SCENE);
        engine->RunFrames(3);
        viewer = ProfileViewer::instance;
        // A fatal assertion returns from the function it stands in, which is why Open() has to
        // return void.
        ASSERT_NE(viewer, nullptr);
    }

    void TearDown() override
    {
        // The singleton outlives this fixture, while `layer` dies with it. Clearing the pointer
        // first keeps the manager from holding a dangling one.
        DatabaseManager::instance().SetFileLayer(nullptr);
        FlowFixture::TearDown();
    }

    test::storage::MemoryFileLayer layer;
    ProfileViewer* viewer = nullptr;
};

} // namespace

TEST(ProfileViewerTest, FieldValidation)
{
    ProfileViewer::Values good{"5", "100", "0", {"0", "1", "2", "3", "4"}, {"0", "0", "9"}};
    EXPECT_TRUE(ProfileViewer::Valid(good));
    struct Case {
        const char* name;
        std::function<void(ProfileViewer::Values&)> change;
    };
    // Each case changes one field of a copy of the good values, so a refusal can come from that
    // field alone. 3000000000 is all digits but exceeds the largest 32-bit int, 2147483647.
    const Case cases[] = {
        {"lives 6", [](auto& v) { v.lives = "6"; }},
        {"lives -1", [](auto& v) { v.lives = "-1"; }},
        {"coins -1", [](auto& v) { v.coins = "-1"; }},
        {"a letter", [](auto& v) { v.tokens = "1a"; }},
        {"empty", [](auto& v) { v.powerups[2] = ""; }},
        {"a fraction", [](auto& v) { v.boosters[1] = "1.5"; }},
        {"beyond an int", [](auto& v) { v.coins = "3000000000"; }},
    };
    for (const Case& k : cases) {
        ProfileViewer::Values v = good;
        k.change(v);
        EXPECT_FALSE(ProfileViewer::Valid(v)) << k.name;
    }
    // The spacing is not constant: animal 20 at level 100 averages five levels an animal, yet
    // animal 21 comes seven levels later. Animal 114 is the last with a level, and 0 means there
    // is none.
    EXPECT_EQ(ProfileViewer::AnimalUnlockLevel(20), 100);
    EXPECT_EQ(ProfileViewer::AnimalUnlockLevel(21), 107);
    EXPECT_EQ(ProfileViewer::AnimalUnlockLevel(114), 816);
    EXPECT_EQ(ProfileViewer::AnimalUnlockLevel(115), 0);
}

TEST_F(ProfileViewerIntegrationTest, CoinsDeltaOnALinkedProfileAndTheButtonFollowsTheFields)
{
    Open(true);
    EXPECT_FALSE(viewer->saveButton->interactable);
    // Six lives differ from the profile but are out of range, so a change alone does not enable
    // the button. No frame runs between SetText and the check: the button must follow the field at
    // once.
    viewer->lives->SetText("6");
    EXPECT_FALSE(viewer->saveButton->interactable);
    viewer->lives->SetText("4");
    viewer->coins->SetText("250");
    EXPECT_TRUE(viewer->saveButton->interactable);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/ProfileViewer/SummaryPanel/Body/SaveButton"));
    EXPECT_EQ(ProfileManager::instance().profile.coins, 250);
    EXPECT_EQ(ProfileManager::instance().profile.lives, 4);
    // The queue holds the difference, 250 - 100 = 150, not the new total.
    EXPECT_EQ(DatabaseManager::instance().transactions.coins, 150);
    // Once saved, the fields match the profile again and there is nothing left to save.
    EXPECT_FALSE(viewer->saveButton->interactable);
}

TEST_F(ProfileViewerIntegrationTest, NothingQueuedUnlinked)
{
    Open(false);
    viewer->coins->SetText("250");
    // The profile is still saved without a link; what is left out is the backend delta.
    viewer->SaveClicked();
    EXPECT_EQ(ProfileManager::instance().profile.coins, 250);
    EXPECT_EQ(DatabaseManager::instance().transactions.coins, 0);
}

TEST_F(ProfileViewerIntegrationTest, PassAllAndItsLimits)
{
    Open(true);
    Profile& p = ProfileManager::instance().profile;
    // Stats are indexed by level number, so level 820 needs at least 821 entries. With 900, the
    // refusal of 821 cannot come from a short vector.
    p.levelStats.resize(900);
    p.levelStats[3].bestScore = 90000;
    // One past the last level, zero, a negative and a non-number. Level 1 is the one to look at,
    // as an accepted count of one or more would pass it.
    for (const char* refused : {"821", "0", "-3", "x"}) {
        viewer->passLevels->SetText(refused);
        viewer->PassAllClicked();
        EXPECT_FALSE(p.levelStats[1].passed) << refused;
    }
    // The list is zero-based, so index 20 holds animal 21.
    EXPECT_FALSE(viewer->animals[20]->IsInteractable()) << "animal 21 waits for level 107";
    viewer->passLevels->SetText("820");
    viewer->PassAllClicked();
    EXPECT_EQ(p.lastPlayedLevel, 820);
    EXPECT_TRUE(p.levelStats[820].passed);
    EXPECT_EQ(p.levelStats[820].stars, 3);
    EXPECT_EQ(p.levelStats[820].bestScore, 85623);
    EXPECT_EQ(p.levelStats[3].bestScore, 90000) << "a higher best score stays";
    EXPECT_EQ(DatabaseManager::instance().transactions.levels.size(), 820u);
    EXPECT_TRUE(viewer->animals[20]->IsInteractable());
    EXPECT_LT(viewer->RowsBuilt(), 100) << "rows are made for the levels in view";
}

TEST_F(ProfileViewerIntegrationTest, SelectAllAnimalsWithABadFieldSavesTheAnimalsOnly)
{
    Open(true);
    Profile& p = ProfileManager::instance().profile;
    p.levelStats.resize(900);
    p.levelStats[5].passed = true;
    p.levelStats[10].passed = true;
    // The levels were marked as passed after Open(), so the animals are prepared again to take
    // them into account.
    viewer->PrepareAnimals();
    viewer->coins->SetText("lots");
    viewer->SelectAllAnimals();
    // Levels 5 and 10 unlock animals 1 and 2. The coins field cannot be parsed, so this path must
    // write the animals without going through the other fields.
    EXPECT_EQ(p.animals, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.coins, 100);
    EXPECT_EQ(DatabaseManager::instance().transactions.animals.size(), 2u);
}

TEST_F(ProfileViewerIntegrationTest, BackGoesToTheMapWithoutAPreviousScene)
{
    Open(false);
    // An empty scene is enough here: Back needs a registered "Map" to load, and the frames after
    // the click let the change take place.
    engine::SceneManager::Register("Map", [](engine::Scene&) {});
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/ProfileViewer/SummaryPanel/Body/BackButton"));
    engine->RunFrames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Map");
}
