/*
 * Plays the intro's strip of movies and checks its timing, its reports to two analytics services
 * and its hand-over to the map. Each SwitchMovie says when it may be left; MoviesController then
 * activates the next one and slides the strip 16 units left, and after the last movie it finishes
 * and asks the Fader for the map. The final two tests leave the strip aside and check the zoom and
 * the animation speeds inside single movies. The fixture replaces the global analytics kits and
 * registers a map scene that merely counts its loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/CharacterAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/Fader.h"
#include "game/foundation/IntroSceneController.h"
#include "game/foundation/Movie1.h"
#include "game/foundation/Movie3.h"
#include "game/foundation/Movie5.h"
#include "game/foundation/MoviesController.h"
#include "game/foundation/SwitchMovie.h"
#include "game/support/FlowFixture.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/analytics/RecordingAnalyticsKit.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"

namespace {

using platform::analytics::AnalyticsRegistry;
using platform::analytics::RecordingAnalyticsKit;
using platform::analytics::RecordingEventAnalyticsKit;

class MoviesControllerTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<RecordingAnalyticsKit>();
        // The registry takes ownership of the kit, so a plain pointer is kept for reading the
        // counts; it is good only until TearDown puts the previous kit back. The event kit below
        // is handled the same way.
        analytics = kit.get();
        previousKit = AnalyticsRegistry::Set(std::move(kit));
        auto eventKit = std::make_unique<RecordingEventAnalyticsKit>();
        events = eventKit.get();
        previousEventKit = AnalyticsRegistry::SetEvents(std::move(eventKit));
        engine::SceneManager::Register("Map", [this](engine::Scene&) { ++mapLoads; });
    }
    void TearDown() override
    {
        // The kits are global, so the earlier ones are restored for later tests, before the base
        // fixture takes its own state down.
        AnalyticsRegistry::Set(std::move(previousKit));
        AnalyticsRegistry::SetEvents(std::move(previousEventKit));
        FlowFixture::TearDown();
    }

    // A strip of movies with the given switch times; the first active.
    MoviesController* MakeStrip(const std::vector<float>& times)
    {
        engine::GameObject* movies = engine::GameObject::Create("Movies");
        controller = movies->AddComponent<MoviesController>();
        strip = engine::GameObject::Create("Strip", movies);
        controller->moviesContainer = strip;
        for (size_t i = 0; i < times.size(); ++i) {
            engine::GameObject* movie = engine::GameObject::Create("Movie" + std::to_string(i + 1), strip);
            // Each movie is switched off before it gets its component and its time, so the time is
            // in place when it first runs. Only the first is then switched on; the controller
            // activates the others itself. The order in the list is the order on the strip.
            movie->SetActive(false);
            auto* s = movie->AddComponent<SwitchMovie>();
            s->nextMovieTime = times[i];
            controller->movies.push_back(s);
            movie->SetActive(i == 0);
        }
        return controller;
    }
    int FramesUntil(const std::function<bool()>& condition, int limit = 5000)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            engine->Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }
    float StripX() const { return strip->GetTransform().LocalPosition().x; }

    RecordingAnalyticsKit* analytics = nullptr;
    std::unique_ptr<platform::analytics::AnalyticsKit> previousKit;
    RecordingEventAnalyticsKit* events = nullptr;
    std::unique_ptr<platform::analytics::EventAnalyticsKit> previousEventKit;
    MoviesController* controller = nullptr;
    engine::GameObject* strip = nullptr;
    int mapLoads = 0;
};

TEST_F(MoviesControllerTest, FiveMoviesSlideInTwentyFramesEachAndEndAtMinus64InTheMap)
{
    Fader::AddToScene(true);
    MakeStrip({0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(controller->movies[1]->GetGameObject()->ActiveSelf());

    ASSERT_GT(FramesUntil([this] { return controller->switching; }), 0);
    EXPECT_TRUE(controller->movies[1]->GetGameObject()->ActiveSelf()) << "the next movie starts with its slide";
    EXPECT_EQ(controller->actMovie, 1);
    // The slide's first step runs in the frame it starts.
    EXPECT_NEAR(StripX(), -16.0f * 0.05f, 1e-4f);
    EXPECT_EQ(FramesUntil([this] { return !controller->switching; }), 19);
    EXPECT_EQ(StripX(), -16.0f);

    ASSERT_GT(FramesUntil([this] { return controller->finish; }), 0);
    // Five movies need four slides, and 4 * -16 = -64. The last movie has nothing to slide to, so
    // its end only sets finish and actMovie stays at index 4.
    EXPECT_EQ(StripX(), -64.0f);
    EXPECT_EQ(controller->actMovie, 4);
    for (SwitchMovie* movie : controller->movies) {
        EXPECT_TRUE(movie->GetGameObject()->ActiveSelf()) << "a movie left behind keeps running";
    }
    EXPECT_EQ(analytics->Count("Intro:End"), 1);
    EXPECT_EQ(Fader::instance->sceneToLoad, "Map");
    // Enough frames for the curtain to close and the scene to load. The count must be exactly 1,
    // so a second request for the map would show up here.
    engine->RunFrames(40);
    EXPECT_EQ(mapLoads, 1);
}

TEST_F(MoviesControllerTest, AMovieWhoseTimePassedDuringTheSlideIntoItWaitsForTheSlideToEnd)
{
    MakeStrip({0.2f, 0.05f, 5.0f});
    ASSERT_GT(FramesUntil([this] { return controller->switching; }), 0);
    // Movie two may be left after 3 frames, but the slide into it takes 20.
    int slide = FramesUntil([this] { return !controller->switching; });
    EXPECT_EQ(slide, 19);
    // Movie two has been ready to leave for many frames, but its wish is only remembered: no third
    // movie is active until the strip has come to rest. The next step then starts the following
    // slide.
    EXPECT_TRUE(controller->movies[1]->canSwitch);
    EXPECT_EQ(controller->actMovie, 1);
    EXPECT_FALSE(controller->movies[2]->GetGameObject()->ActiveSelf());
    engine->Step();
    EXPECT_EQ(controller->actMovie, 2);
    EXPECT_TRUE(controller->switching);
}

TEST_F(MoviesControllerTest, TheEndOfTheLastMovieAfterASkipNeitherReportsNorLoadsAgain)
{
    Fader::AddToScene(true);
    engine::GameObject* intro = engine::GameObject::Create("Intro");
    auto* introController = intro->AddComponent<IntroSceneController>();
    MakeStrip({0.2f, 0.2f});
    introController->moviesContainer = controller->GetGameObject();
    ASSERT_GT(FramesUntil([this] { return controller->actMovie == 1; }), 0);
    Fader::instance->locked = true; // keep the scene while the last movie runs out
    // The second tap must change nothing, so the skip is counted once. The last movie still runs
    // to its end behind the locked curtain, and that end must add no further report.
    introController->SkipTapped();
    introController->SkipTapped();
    ASSERT_GT(FramesUntil([this] { return controller->finish; }), 0);
    engine->RunFrames(40);
    EXPECT_EQ(analytics->Count("Intro:Skip"), 1);
    EXPECT_EQ(analytics->Count("Intro:End"), 1);
    EXPECT_EQ(analytics->Count("Intro:Start"), 1);
    // The second service hears the same story.
    EXPECT_EQ(events->Count("custom", "IntroStart"), 1);
    EXPECT_EQ(events->Count("custom", "IntroSkip"), 1);
    EXPECT_EQ(events->Count("custom", "IntroEnd"), 1);
    EXPECT_EQ(mapLoads, 0);
    // The map request was kept while the curtain was locked. Unlocking lets it through within
    // three frames, and the count of 1 shows that skip and movie end together led to a single
    // load.
    Fader::instance->locked = false;
    engine->RunFrames(3);
    EXPECT_EQ(mapLoads, 1);
}

TEST_F(MoviesControllerTest, Movie1ZoomsFromScaleOneAfterASecondToOnePointEighteenAndStays)
{
    engine::GameObject* movie = engine::GameObject::Create("Movie1");
    movie->SetActive(false);
    engine::GameObject* container = engine::GameObject::Create("Zoom", movie);
    auto* m = movie->AddComponent<Movie1>();
    m->container = container;
    movie->SetActive(true);
    // Steps up to an absolute game time, not for a duration, so the times in the table have to
    // rise; a time already passed would run no frame and give the current scale.
    auto scaleAt = [this, container](float seconds) {
        while (engine::Time::GameTime() < seconds) {
            engine->Step();
        }
        return container->GetTransform().LocalScale().x;
    };
    struct Case {
        float time;
        float scale;
    };
    // Half-frame tolerance on either side of the zoom's edges.
    for (Case c : std::vector<Case>{{0.95f, 1.0f}, {3.0f, 1.09f}, {5.1f, 1.18f}, {9.0f, 1.18f}}) {
        EXPECT_NEAR(scaleAt(c.time), c.scale, 0.003f) << "at " << c.time << " s";
    }
    EXPECT_EQ(container->GetTransform().LocalScale().z, 1.0f);
}

TEST_F(MoviesControllerTest, MovieAnimationsReverseOnTheirPeriodsAndTakeTheirSpeeds)
{
    engine::GameObject* movie = engine::GameObject::Create("Movie");
    // Switched off until the animators are assigned, so the three movie components find them when
    // they first run. They share one object here, which lets a single clock drive them all.
    movie->SetActive(false);
    auto* monkey = engine::GameObject::Create("Monkey", movie)->AddComponent<engine::CharacterAnimator>();
    auto* photographer = engine::GameObject::Create("Photographer", movie)->AddComponent<engine::CharacterAnimator>();
    auto* hiders = engine::GameObject::Create("Hiders", movie)->AddComponent<engine::CharacterAnimator>();
    auto* parade = engine::GameObject::Create("Parade", movie)->AddComponent<engine::CharacterAnimator>();
    auto* m1 = movie->AddComponent<Movie1>();
    m1->monkeyAnimation = monkey;
    m1->photographerAnimation = photographer;
    movie->AddComponent<Movie3>()->animations = hiders;
    movie->AddComponent<Movie5>()->animations = parade;
    movie->SetActive(true);
    // Also runs to an absolute game time, so the calls below form one timeline and must stay in
    // rising order.
    auto run = [this](float seconds) {
        while (engine::Time::GameTime() < seconds) {
            engine->Step();
        }
    };
    run(0.9f);
    EXPECT_EQ(parade->timeScale, 1.0f);
    run(1.1f);
    EXPECT_EQ(parade->timeScale, 0.75f);
    EXPECT_EQ(monkey->timeScale, 1.0f);
    run(2.4f);
    // A negative time scale plays the animation backwards, so reversing means flipping the sign
    // while the speed stays the same. By 4.7 s the monkey has turned a second time and runs
    // forwards again.
    EXPECT_EQ(monkey->timeScale, -1.0f);
    EXPECT_EQ(hiders->timeScale, -1.0f);
    run(4.7f);
    EXPECT_EQ(monkey->timeScale, 1.0f);
    EXPECT_EQ(photographer->timeScale, 2.0f);
}

} // namespace
