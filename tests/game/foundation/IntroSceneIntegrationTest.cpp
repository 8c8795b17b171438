/*
 * Plays the real intro and credits scenes from loading to the change to Map, and compares the
 * story tables with the story in the code. SetUp registers both scenes and a Map that merely
 * counts its loads, so an arrival there is seen in `mapLoads`. StartIntro sets the language before
 * it loads the scene, and FramesUntil then steps until a condition holds. Analytics events are
 * recorded, which lets the tests count starts, ends and skips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/text/TextLabel.h"
#include "game/foundation/Conversation.h"
#include "game/foundation/CreditsController.h"
#include "game/foundation/CreditsScene.h"
#include "game/foundation/IntroScene.h"
#include "game/foundation/IntroSceneController.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/MoviesController.h"
#include "game/foundation/SwitchMovie.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"

namespace {

using platform::analytics::AnalyticsRegistry;
using platform::analytics::RecordingAnalyticsKit;

// English is absent because its lines come from IntroScene::Story and need no table.
constexpr const char* LANGUAGES[] = {"fr", "de", "pl", "ru"};

class IntroSceneIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<RecordingAnalyticsKit>();
        analytics = kit.get();
        // The previous kit is kept for TearDown; `analytics` only points at the new one, which the
        // registry owns.
        previousKit = AnalyticsRegistry::Set(std::move(kit));
        IntroScene::Register();
        CreditsScene::Register();
        engine::SceneManager::Register("Map", [this](engine::Scene&) { ++mapLoads; });
    }
    void TearDown() override
    {
        if (LocalizationManager::instance != nullptr) {
            engine::Destroy(LocalizationManager::instance->GetGameObject());
            // Destruction is completed by a step, which has to happen here while the engine still
            // runs.
            engine->Step();
        }
        AnalyticsRegistry::Set(std::move(previousKit));
        FlowFixture::TearDown();
    }
    // Loads the intro with the device in a language ("en" the native one).
    void StartIntro(const std::string& language = "en")
    {
        auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // Has to come before the scene loads, because the intro fills in its lines and labels from
        // this language as it starts.
        localization->LoadLanguage(language);
        engine::SceneManager::LoadScene(IntroScene::NAME);
        engine->Step();
        // Belongs to the intro scene, so it is good only until the change to Map.
        movies = engine::FindObjectOfType<MoviesController>();
        ASSERT_NE(movies, nullptr);
    }
    // Steps first and then asks, so 1 is the smallest answer. The default limit is 5400 frames, 90
    // seconds, to cover the whole intro; -1 means that the condition never held.
    int FramesUntil(const std::function<bool()>& condition, int limit = 60 * 90)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            engine->Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }
    // Movies count from 0 here, while the story keys count from 1: ConversationOf(1) holds the
    // lines of INTRO_2.
    Conversation* ConversationOf(int movie) const
    {
        return movies->movies[static_cast<size_t>(movie)]->GetGameObject()->GetComponent<Conversation>();
    }

    RecordingAnalyticsKit* analytics = nullptr;
    std::unique_ptr<platform::analytics::AnalyticsKit> previousKit;
    MoviesController* movies = nullptr;
    int mapLoads = 0;
};

TEST_F(IntroSceneIntegrationTest, EveryStoryTableHoldsEveryLineOfEveryMovieAndNothingElse)
{
    // The keys expected in every table, worked out from the English story, so a line added there
    // fails this test until each language has it.
    std::set<std::string> keys;
    for (int i = 0; i < IntroScene::MOVIES; ++i) {
        for (size_t j = 0; j < IntroScene::Story()[static_cast<size_t>(i)].size(); ++j) {
            keys.insert(IntroSceneController::StoryKey(i + 1, static_cast<int>(j + 1)));
        }
    }
    EXPECT_EQ(keys.size(), 16u);
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        std::optional<std::string> text = engine::Resources::TryLoadText(std::string("Localization/story_") + language);
        ASSERT_TRUE(text.has_value());
        std::unordered_map<std::string, std::string> table;
        IntroSceneController::ParseStoryTable(*text, table);
        std::set<std::string> found;
        for (const auto& [key, line] : table) {
            found.insert(key);
            EXPECT_FALSE(line.empty()) << key;
        }
        // Compared as whole sets, so a missing line and a leftover one both fail.
        EXPECT_EQ(found, keys);
        // The scene's own labels are in the game table too.
        std::optional<std::string> game = engine::Resources::TryLoadText(std::string("Localization/game_") + language);
        ASSERT_TRUE(game.has_value());
        for (const char* label : {"Skip", "Credits", "Made with", "Made with our own engine on SDL2", "Fonts",
                                  "Thanks for playing!", "Tap to continue"}) {
            // The line break before and the semicolon after make this match a whole key and not
            // part of a longer one. A label on the table's very first line would not be found.
            EXPECT_NE(game->find(std::string("\n") + label + ";"), std::string::npos) << label;
        }
    }
}

TEST_F(IntroSceneIntegrationTest, TheFiveMoviesPlayOutTheirLinesAndTheIntroEndsInTheMap)
{
    StartIntro();
    EXPECT_EQ(analytics->Count("Intro:Start"), 1);
    ASSERT_EQ(movies->movies.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Each movie lasts its lines plus half a second.
        const auto& lines = IntroScene::Story()[static_cast<size_t>(i)];
        EXPECT_GE(lines.size(), 2u);
        EXPECT_LE(lines.size(), 4u);
        EXPECT_EQ(movies->movies[static_cast<size_t>(i)]->nextMovieTime, IntroScene::MovieTime(i));
        EXPECT_EQ(ConversationOf(i)->dialogues.size(), lines.size());
        EXPECT_EQ(ConversationOf(i)->dialogues[0].text, lines[0].text) << "English stays in English";
    }
    ASSERT_GT(FramesUntil([this] { return movies->finish; }), 0);
    // Five movies need four moves, and -64 is four times 16 units to the left.
    EXPECT_EQ(movies->moviesContainer->GetTransform().LocalPosition().x, -64.0f);
    for (int i = 0; i < 5; ++i) {
        // The counter ends one past the last index, which shows that the last line was told and
        // not merely reached.
        EXPECT_EQ(ConversationOf(i)->actDialog, static_cast<int>(ConversationOf(i)->dialogues.size()))
            << "movie " << i + 1 << " told all its lines";
    }
    EXPECT_EQ(analytics->Count("Intro:End"), 1);
    EXPECT_EQ(analytics->Count("Intro:Skip"), 0);
    // The end of the movies only starts the change. The curtain still has to close before Map
    // loads, for which 60 frames are ample.
    ASSERT_GT(FramesUntil([this] { return mapLoads > 0; }, 60), 0);
    EXPECT_EQ(IntroSceneController::instance, nullptr);
}

TEST_F(IntroSceneIntegrationTest, SkipTappedTwiceChangesTheSceneOnceAndReportsOnePair)
{
    StartIntro();
    engine->RunFrames(30); // the first curtain of a run starts open
    // Find passes over hidden objects, so null means that the button is not shown on the portrait
    // screen.
    EXPECT_EQ(engine::GameObject::Find("IntroCanvas/SkipLandscape"), nullptr);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "IntroCanvas/SkipPortrait"));
    EXPECT_TRUE(IntroSceneController::instance->exiting);
    // The result is ignored because the closing curtain may take this tap. The direct call after
    // it gets to the controller in any case and tests its own guard, `exiting`.
    gametest::ButtonClicker::Click(*engine, "IntroCanvas/SkipPortrait");
    IntroSceneController::instance->SkipTapped();
    EXPECT_EQ(analytics->Count("Intro:Skip"), 1);
    EXPECT_EQ(analytics->Count("Intro:End"), 1);
    // Long enough for a second change to show up, had one been started after the first.
    engine->RunFrames(60);
    EXPECT_EQ(mapLoads, 1);
}

TEST_F(IntroSceneIntegrationTest, LandscapeShowsItsOwnSkipButtonAndPutsTheBubblesInsideTheMovie)
{
    StartIntro();
    auto* bubble = engine::GameObject::Find("Movies/Strip/Movie1/Bubble2");
    ASSERT_NE(bubble, nullptr);
    // Taken before the screen turns, since the same bubble is moved and not replaced.
    float portraitY = bubble->GetTransform().LocalPosition().y;
    EXPECT_LT(portraitY, -5.0f) << "below the movie in portrait";
    engine->SetScreenSize(960, 540);
    // One step is enough for the controller to notice the new size, swap the buttons and move the
    // bubbles.
    engine->Step();
    EXPECT_NE(engine::GameObject::Find("IntroCanvas/SkipLandscape"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("IntroCanvas/SkipPortrait"), nullptr);
    EXPECT_GT(bubble->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_LT(bubble->GetTransform().LocalPosition().y, 5.0f);
    // Gives the curtain time to be out of the way, as it would swallow the tap.
    engine->RunFrames(30);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "IntroCanvas/SkipLandscape"));
    EXPECT_EQ(analytics->Count("Intro:Skip"), 1);
}

TEST_F(IntroSceneIntegrationTest, AFrenchDeviceTellsTheStoryInFrench)
{
    StartIntro("fr");
    std::unordered_map<std::string, std::string> table;
    IntroSceneController::ParseStoryTable(*engine::Resources::TryLoadText("Localization/story_fr"), table);
    // Index 1 and line index 2 are the second movie's third line, hence INTRO_2_3. The expected
    // text is read from the table itself, so a reworded translation does not break the test.
    EXPECT_EQ(ConversationOf(1)->dialogues[2].text, table["INTRO_2_3"]);
    EXPECT_EQ(ConversationOf(4)->dialogues[0].text, table["INTRO_5_1"]);
    EXPECT_EQ(engine::GameObject::Find("IntroCanvas/SkipPortrait/Text")->GetComponent<engine::TextLabel>()->text,
              "Passer \xE2\x96\xB6");
}

TEST_F(IntroSceneIntegrationTest, TheCreditsTourTheirFourCardsUntilATap)
{
    engine::SceneManager::LoadScene(CreditsScene::NAME);
    engine->Step();
    auto* credits = engine::FindObjectOfType<CreditsController>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->anchors.size(), 4u);
    std::set<int> visited;
    // Fourteen seconds without a tap, enough for the tour to stop at each card. The set ignores
    // repeats, so coming back to a card does no harm.
    for (int f = 0; f < 60 * 14; ++f) {
        engine->Step();
        visited.insert(credits->actAnchor);
    }
    EXPECT_EQ(visited.size(), 4u);
    EXPECT_EQ(engine::GameObject::Find("Credits/Confetti"), nullptr) << "the welcome burst cleans itself up";
    // The tour does not leave by itself; only the tap below leads to Map.
    EXPECT_EQ(mapLoads, 0);
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "CreditsCanvas/Hint"));
    // A change through the curtain takes 22 frames, so 40 cover it.
    engine->RunFrames(40);
    EXPECT_EQ(mapLoads, 1);
}

} // namespace
