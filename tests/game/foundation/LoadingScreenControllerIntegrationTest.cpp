/*
 * Runs the start-up scene frame by frame and measures when the loading screen hands over to the
 * title scene. Mobile kinds leave after a fixed wait, while the web kind keeps the curtain locked
 * until a social login is settled or a real-time limit passes. Engine frames and the real clock
 * move separately here: Step runs frames and Advance moves the clock.
 */
#include <gtest/gtest.h>


#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LoadingScreenController.h"
#include "game/foundation/StartupScene.h"
#include "game/foundation/TitleScreenScene.h"
#include "game/support/foundation/StartupFixture.h"

namespace {

class LoadingScreenControllerIntegrationTest : public gametest::StartupFixture {
protected:
    // Changes only the platform in a copy of the current settings and puts it back. The tests call
    // it before Start, so the start-up already runs as the web kind.
    void UseWebKind()
    {
        engine::ApplicationSettings settings = engine::Application::Settings();
        settings.platform = engine::PlatformKind::WEB;
        engine::Application::Configure(settings);
    }

    // Counts from 1, so the result is the number of frames stepped, or -1 if the title scene is
    // not active within the limit.
    int FramesUntilTitle(int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            engine->Step();
            if (engine::SceneManager::ActiveSceneName() == TitleScreenScene::NAME) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(LoadingScreenControllerIntegrationTest, MobileKindsGoToTheTitleHalfASecondAfterTheStartUpIsReady)
{
    Start(0);
    int frames = FramesUntilTitle(120);
    // Ready on the first frame, 30 frames of waiting, 20 of closing curtain, its wait and check frames.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 56);
}

TEST_F(LoadingScreenControllerIntegrationTest, WebKindHoldsTheCurtainUntilTenRealSecondsWithoutASocialLogin)
{
    UseWebKind();
    engine::log::Capture log;
    Start(0);
    EXPECT_EQ(FramesUntilTitle(300), -1) << "held while no real time passes";
    ASSERT_NE(Fader::instance, nullptr);
    EXPECT_TRUE(Fader::instance->locked);
    Advance(LoadingScreenController::WEB_LOGIN_WAIT_SECONDS);
    EXPECT_GT(FramesUntilTitle(10), 0) << "then on, offline";
    EXPECT_TRUE(log.Contains("no social login; the game goes on offline"));
}

TEST_F(LoadingScreenControllerIntegrationTest, WebKindGoesOnOfflineWhenTheSignInFails)
{
    UseWebKind();
    social->loggedIn = true;
    // The clock is not advanced in this test, so the arrival cannot come from the ten-second
    // limit; it has to come from the failed sign-in.
    Start(0);
    // The backend's sign-in answers an error a frame later; the curtain then lets go at once.
    EXPECT_GT(FramesUntilTitle(70), 0);
    EXPECT_EQ(analytics->Count("FacebookLogin:Success"), 0);
}

} // namespace
