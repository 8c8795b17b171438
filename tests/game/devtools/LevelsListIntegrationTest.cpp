// The level list scene headless on the editor platform: every level's card, missing levels, the
// clipboard and hand rules, and the export button writing levelsStats.csv to the data folder.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "game/devtools/LevelCard.h"
#include "game/devtools/LevelsList.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"

namespace {

// Each test gets its own freshly loaded scene. The base fixture supplies engine and folder, and
// the tests reach the scene's state through the list pointer taken from LevelsList::instance.
class LevelsListIntegrationTest : public gametest::FlowFixture {
protected:
    // The order matters: the base set-up runs first, and the editor platform and the scene
    // registration must be in place before LoadScene asks for the scene by name. Three frames then
    // run before the instance is read.
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = engine::PlatformKind::EDITOR;
        engine::Application::Configure(settings);
        LevelsList::Register();
        engine::SceneManager::LoadScene(LevelsList::SCENE);
        engine->RunFrames(3);
        list = LevelsList::instance;
        // A fatal failure inside SetUp makes googletest skip the test body, so no test goes on
        // with a null list.
        ASSERT_NE(list, nullptr);
    }

    // Searches the row first and then the clipboard, because pinning a card can move it between
    // the two. An id found in neither records a failure and gives null, which the callers
    // dereference unchecked, so pass only ids from 1 to 820.
    LevelCard* Card(int level)
    {
        for (const auto* cards : {&list->cardsList, &list->clipboardList}) {
            for (LevelCard* c : *cards) {
                if (c->LevelId() == level) {
                    return c;
                }
            }
        }
        ADD_FAILURE() << "no card of level " << level;
        return nullptr;
    }

    LevelsList* list = nullptr;
};

} // namespace

TEST(LevelCardTest, ObjectiveIconsAndHolders)
{
    struct Case {
        int id;
        int index;
    };
    // Ids 1 and 7 map to themselves, while the ids from 1001 up are out of step with their indices
    // (1001 gives 0, 1002 gives 8). The three negative results are distinct, so -1, -2 and -3 must
    // not be merged into one "no icon" value.
    const Case cases[] = {{0, -2}, {1, 1}, {7, 7}, {1001, 0}, {1002, 8}, {501, 9}, {451, 10}, {1003, 11}, {1004, 12},
                          {1006, 13}, {1005, -1}, {1007, -3}};
    for (const Case& k : cases) {
        EXPECT_EQ(LevelCard::ObjectiveSpriteIndex(k.id), k.index) << k.id;
    }
    EXPECT_EQ(LevelCard::HolderPlaces(1), (std::vector<float>{0.0f}));
    EXPECT_EQ(LevelCard::HolderPlaces(2), (std::vector<float>{-0.95f, 0.95f}));
    EXPECT_EQ(LLMonster::DeathTypeText(1), "LEVE CHIPS");
    EXPECT_EQ(LLMonster::DeathTypeText(3), "LEAVE HOLE");
    EXPECT_EQ(LLMonster::DeathTypeText(4), "");
}

TEST_F(LevelsListIntegrationTest, EveryLevelHasACardAndMissingOnesSaySo)
{
    // Missing levels count too: a level without data still gets its card.
    ASSERT_EQ(list->cardsList.size(), 820u);
    EXPECT_FALSE(Card(1)->Missing());
    EXPECT_TRUE(Card(1)->MiniatureBuilt()) << "within a screen of the view";
    EXPECT_FALSE(Card(400)->MiniatureBuilt()) << "far away: built when it comes near";
    // Level 820 may or may not have data, so the text is checked only when the card reports itself
    // missing.
    if (Card(820)->Missing()) {
        EXPECT_EQ(Card(820)->moves->text, "missing");
    }
    // Scrolled to the end, the last cards get their miniatures.
    list->horizontalNormalizedPosition = 1.0f;
    engine->RunFrames(2);
    EXPECT_TRUE(Card(820)->Missing() || Card(820)->MiniatureBuilt());
    // The first card's object is switched off once the row is scrolled to its far end.
    EXPECT_FALSE(Card(1)->GetGameObject()->ActiveSelf());
}

TEST_F(LevelsListIntegrationTest, ClipboardOfThreeAndTheHandCard)
{
    list->PinCardToClipboard(Card(1));
    list->PinCardToClipboard(Card(2));
    EXPECT_TRUE(Card(3)->addToClipboardButton->ActiveSelf());
    list->PinCardToClipboard(Card(3));
    ASSERT_EQ(list->clipboardList.size(), 3u);
    EXPECT_FALSE(list->CanAddToClipboard());
    EXPECT_FALSE(Card(4)->addToClipboardButton->ActiveSelf()) << "a full clipboard hides every row card's button";
    // Calls the card directly, past its hidden button, so the limit of three must hold in the
    // logic and not only in the display.
    Card(4)->PinToClipboard();
    EXPECT_EQ(list->clipboardList.size(), 3u) << "a fourth card is refused";

    Card(2)->PinToHand();
    ASSERT_EQ(list->cardInHand, Card(2));
    EXPECT_TRUE(Card(2)->cancelHandButton->ActiveSelf());
    EXPECT_FALSE(Card(1)->addToHandButton->ActiveSelf());
    EXPECT_TRUE(Card(10)->addToListButton->ActiveSelf());
    Card(1)->PinToHand();
    EXPECT_EQ(list->cardInHand, Card(2)) << "one hand card at a time";

    // The call goes to the target card, not to the held one: level 2 lands before level 10, the
    // clipboard drops from three to two, and the freed place brings the row cards' clipboard
    // buttons back.
    Card(10)->PinHandCardToList();
    EXPECT_EQ(list->cardInHand, nullptr);
    EXPECT_EQ(list->clipboardList.size(), 2u);
    auto at = std::find(list->cardsList.begin(), list->cardsList.end(), Card(10));
    // Had level 10 led the row, at - 1 would step before its start.
    ASSERT_NE(at, list->cardsList.begin());
    EXPECT_EQ(*(at - 1), Card(2)) << "placed just before level 10";
    EXPECT_TRUE(Card(5)->addToClipboardButton->ActiveSelf());
    EXPECT_FALSE(Card(5)->addToListButton->ActiveSelf());
    EXPECT_TRUE(Card(1)->addToHandButton->ActiveSelf());

    Card(1)->PinToHand();
    Card(1)->CancelHand();
    EXPECT_EQ(list->cardInHand, nullptr);
    EXPECT_TRUE(Card(5)->addToClipboardButton->ActiveSelf());
    EXPECT_TRUE(Card(3)->addToHandButton->ActiveSelf());
}

TEST_F(LevelsListIntegrationTest, TheExportButtonWritesTheTable)
{
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/View/ExportButton"));
    std::ifstream in(folder / "levelsStats.csv");
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // One header line and 820 levels, so lines[n] is the row of level n.
    ASSERT_EQ(lines.size(), 821u);
    EXPECT_EQ(lines[0], "Number;Dim;Moves;Objectives;Monster;OnBoard;Generate;NewPowerup;Tutorial");
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(lines[1].rfind("1;8;20;", 0), 0u) << lines[1];
    EXPECT_EQ(lines[12].substr(lines[12].size() - 7), "Hammer;");
}
