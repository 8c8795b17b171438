/*
 * Checks how the intro's controller translates the story lines, scales the movie strip and picks
 * the skip button, on a small scene built by hand. MakeIntro creates two movies with three English
 * lines each and a controller that stays inactive, so a test can call one method alone or fill in
 * more fields before activating it. The translation cases register a story table and a language,
 * call Translate and read the lines back. The layout cases change the screen size and look again
 * after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/foundation/Conversation.h"
#include "game/foundation/IntroSceneController.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/MoviesController.h"
#include "game/foundation/SwitchMovie.h"
#include "game/support/FlowFixture.h"

namespace {

class IntroSceneControllerTest : public gametest::FlowFixture {
protected:
    void TearDown() override
    {
        // Resources outlive the fixture, so tables registered by the cases are taken out again.
        // The language "xx" never gets one.
        for (const char* code : {"en", "fr", "pl", "de"}) {
            engine::Resources::Unregister(std::string("Localization/story_") + code);
        }
        FlowFixture::TearDown();
    }

    // Two movies of three lines each, in English, and the controller over them.
    IntroSceneController* MakeIntro()
    {
        engine::GameObject* movies = engine::GameObject::Create("Movies");
        auto* moviesController = movies->AddComponent<MoviesController>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* movie = engine::GameObject::Create("Movie" + std::to_string(i + 1), movies);
            // Inactive, so the movies and conversations hold their lines without starting to play
            // them.
            movie->SetActive(false);
            moviesController->movies.push_back(movie->AddComponent<SwitchMovie>());
            auto* conversation = movie->AddComponent<Conversation>();
            for (int j = 0; j < 3; ++j) {
                conversation->dialogues.push_back({1, "english " + std::to_string(i + 1) + "." + std::to_string(j + 1), 0});
            }
            conversations.push_back(conversation);
        }
        engine::GameObject* object = engine::GameObject::Create("IntroSceneController");
        // Kept inactive for the caller: the translation test never activates it, the layout test
        // does so once its buttons and frame are set.
        object->SetActive(false);
        auto* controller = object->AddComponent<IntroSceneController>();
        controller->moviesContainer = movies;
        return controller;
    }
    void SetLanguage(const std::string& code, bool native)
    {
        auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        localization->language = code;
        localization->nativeLanguage = native;
    }
    // Movies and lines count from 1 here, as in the story keys: Line(2, 3) reads the line of
    // INTRO_2_3.
    std::string Line(int movie, int line) const
    {
        return conversations[static_cast<size_t>(movie - 1)]->dialogues[static_cast<size_t>(line - 1)].text;
    }

    std::vector<Conversation*> conversations;
};

TEST_F(IntroSceneControllerTest, TranslatesEveryLineByMovieAndLineFromTheStoryTableOfTheLanguage)
{
    struct Case {
        const char* name;
        const char* language;
        bool native;
        const char* table; // null: no story table for the language
        const char* line23;
        const char* line12;
    };
    // Two lines are checked in each case so that one can be translated while the other has no
    // usable entry and shows its key. In the Polish case the literal is split before "d", because
    // that letter is a hex digit and would otherwise become part of the escape.
    const std::vector<Case> cases = {
        {"english keeps the scene's lines, even with a table", "en", true, "INTRO_2_3;not for English", "english 2.3",
         "english 1.2"},
        {"a translated line; a missing key shows the key", "fr", false, "INTRO_2_3;Une girafe ?\nINTRO_1_1;Enfin",
         "Une girafe ?", "INTRO_1_2"},
        {"further fields and Windows line ends are dropped", "fr", false, "INTRO_2_3;Une girafe ?;note\r\nINTRO_1_2;Oui\r\n",
         "Une girafe ?", "Oui"},
        {"a repeated key: the last wins; lines without a key or text are skipped", "fr", false,
         "INTRO_2_3;first\n;orphan\nINTRO_1_2\nINTRO_2_3;last", "last", "INTRO_1_2"},
        {"Polish loses the glyphs the font lacks", "pl", false, "INTRO_2_3;\xC5\x81\xC3\xB3" "d\xC5\xBA ko\xC5\x84 \xC5\xB9le",
         "L\xC3\xB3" "d\xC5\xBA kon Zle", "INTRO_1_2"},
        {"no table: the English lines stay", "xx", false, nullptr, "english 2.3", "english 1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Line reads by index, so the conversations of the case before must go or the first two
        // entries would still be theirs.
        conversations.clear();
        if (c.table != nullptr) {
            // Registering a language again replaces its table. The third French case relies on it:
            // INTRO_1_2 shows its key although the table before had a text for it.
            engine::Resources::RegisterText(std::string("Localization/story_") + c.language, c.table);
        }
        SetLanguage(c.language, c.native);
        IntroSceneController* controller = MakeIntro();
        // Called directly, since the controller is inactive and does nothing by itself.
        controller->Translate();
        EXPECT_EQ(Line(2, 3), c.line23);
        EXPECT_EQ(Line(1, 2), c.line12);
        // The step completes the removal, so that the next case's manager takes the place of
        // `instance`.
        engine::Destroy(LocalizationManager::instance->GetGameObject());
        engine->Step();
    }
}

// The scale is the screen's ratio divided by 1.6 and never more than 1. 1024x768 gives 1.3333 /
// 1.6 = 0.8333 and 540x960 gives 0.5625 / 1.6 = 0.3516; 1280x800 is exactly 1.6 and stays at 1. A
// height of zero has no ratio and also gives 1.
TEST_F(IntroSceneControllerTest, TheStripShrinksOnScreensNarrowerThanSixteenByTen)
{
    struct Case {
        float width;
        float height;
        float scale;
    };
    for (Case c : std::vector<Case>{{1024, 768, 0.8333f}, {1920, 1080, 1.0f}, {1280, 800, 1.0f}, {2400, 1080, 1.0f},
                                    {540, 960, 0.3516f}, {100, 0, 1.0f}}) {
        EXPECT_NEAR(IntroSceneController::StripScale(c.width, c.height), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
}

TEST_F(IntroSceneControllerTest, LayoutFollowsTheScreenAndTheSkipButtonTheOrientation)
{
    IntroSceneController* controller = MakeIntro();
    controller->skipButtonPortrait = engine::GameObject::Create("SkipPortrait");
    controller->skipButtonLandscape = engine::GameObject::Create("SkipLandscape");
    engine::GameObject* frame = engine::GameObject::Create("Frame");
    controller->scaledWithStrip = {frame};
    // Activated only now, so the first layout already finds both buttons and the frame.
    controller->GetGameObject()->SetActive(true);
    engine->Step();
    auto scale = [controller] { return controller->moviesContainer->GetTransform().LocalScale(); };
    // The value of a 540x960 screen in the table above, so the fixture starts in portrait. Only x
    // and y shrink; z stays at 1.
    EXPECT_NEAR(scale().x, 0.3516f, 1e-4f);
    EXPECT_EQ(scale().z, 1.0f);
    EXPECT_TRUE(controller->skipButtonPortrait->ActiveSelf());
    EXPECT_FALSE(controller->skipButtonLandscape->ActiveSelf());

    engine->SetScreenSize(1024, 768);
    engine->Step();
    EXPECT_NEAR(scale().x, 0.8333f, 1e-4f);
    // Objects in `scaledWithStrip` get the same scale as the strip, so what surrounds the movies
    // keeps fitting them.
    EXPECT_NEAR(frame->GetTransform().LocalScale().y, 0.8333f, 1e-4f);
    EXPECT_FALSE(controller->skipButtonPortrait->ActiveSelf());
    EXPECT_TRUE(controller->skipButtonLandscape->ActiveSelf());

    // A new size in the same orientation rescales the strip and keeps the buttons.
    engine->SetScreenSize(1920, 1080);
    engine->Step();
    EXPECT_EQ(scale().x, 1.0f);
    EXPECT_TRUE(controller->skipButtonLandscape->ActiveSelf());
    EXPECT_FALSE(controller->skipButtonPortrait->ActiveSelf());
}

} // namespace
