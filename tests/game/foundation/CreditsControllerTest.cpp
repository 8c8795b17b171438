/*
 * Follows the credits tour, in which the camera flies from anchor to anchor over a picture scaled
 * to the screen. `per` is the progress of a leg from `actAnchor` to `nextAnchor`; at the end it
 * goes back to 0 and the two indices move on. The tour opens at 0.95, so tests first wait for 0 to
 * reach the start of a full leg. A tap hands the "Map" scene to the Fader, which loads it once its
 * curtain has closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/foundation/CreditsController.h"
#include "game/foundation/Fader.h"
#include "game/support/FlowFixture.h"

namespace {

// Provides the camera the controller steers and counts loads of an otherwise empty "Map" scene.
class CreditsControllerTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::SceneManager::Register("Map", [this](engine::Scene&) { ++mapLoads; });
        cameraObject = engine::GameObject::Create("Main Camera");
        // The height -10 is also where the camera rests at an anchor, so it is the base of the z
        // checks below.
        cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
    }
    CreditsController* MakeCredits(const std::vector<engine::Vec2>& anchors)
    {
        engine::GameObject* root = engine::GameObject::Create("Credits");
        // Held inactive until the camera and the anchors are set, so the controller starts with
        // its full list.
        root->SetActive(false);
        auto* controller = root->AddComponent<CreditsController>();
        controller->myCamera = cameraObject;
        for (engine::Vec2 a : anchors) {
            engine::GameObject* anchor = engine::GameObject::Create("Anchor", root);
            // Anchors are children of the scaled picture, so their world position is the local one
            // times the scale: 0.1 * 5.625 = 0.5625 on the default screen.
            anchor->GetTransform().SetLocalPosition({a.x, a.y, 0});
            controller->anchors.push_back(anchor);
        }
        root->SetActive(true);
        return controller;
    }
    int FramesUntil(const std::function<bool()>& condition, int limit = 1000)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            engine->Step();
            if (condition()) {
                return frames;
            }
        }
        return -1;
    }
    engine::Vec3 CameraAt() const { return cameraObject->GetTransform().Position(); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    int mapLoads = 0;
};

TEST_F(CreditsControllerTest, ThePictureIsScaledToTheVisibleWidthUpToFourByThree)
{
    struct Case {
        float width;
        float height;
        float scale;
    };
    // Size 5 shows 10 units of height, so 540x960 gives 10 * 540 / 960 = 5.625. 1920x1080 would
    // give 17.78 but gets 10 * 4 / 3, while 1400x1000 keeps its 14.0. The 4:3 value is therefore
    // what a wide screen falls back to, not a plain upper limit.
    for (Case c : std::vector<Case>{{540, 960, 5.625f}, {960, 960, 10.0f}, {1400, 1000, 14.0f}, {1920, 1080, 13.333334f}}) {
        EXPECT_NEAR(CreditsController::PictureScale(5, c.width, c.height), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
    CreditsController* controller = MakeCredits({{0, 0}});
    engine->Step();
    EXPECT_NEAR(controller->GetTransform().LocalScale().z, 5.625f, 1e-4f);
    engine->SetScreenSize(1920, 1080);
    // The scale has to follow a screen change on the next step, not just at the start.
    engine->Step();
    EXPECT_NEAR(controller->GetTransform().LocalScale().x, 13.333334f, 1e-4f);
}

TEST_F(CreditsControllerTest, ASingleAnchorHoldsTheCameraWhileItsHeightRunsEveryLeg)
{
    CreditsController* controller = MakeCredits({{0.1f, 0.2f}});
    // The tour opens on the last 5 % of a leg, which takes two seconds.
    EXPECT_NEAR(FramesUntil([controller] { return controller->per == 0.0f; }), 120, 1);
    float nearest = 0;
    float farthest = -100;
    // A leg: 95 % in under a second, then steps of 1/2400 to the anchor.
    int rush = FramesUntil([controller] { return controller->per >= 0.95f; });
    // The fast part moves 1/60 a frame: 0.95 * 60 = 57.
    EXPECT_NEAR(rush, 57, 1);
    // The last fast step may land a little past 0.95, so the slow part is worked out from what is
    // really left.
    float left = 1.0f - controller->per;
    int settle = FramesUntil([&] {
        // `nearest` keeps the lowest z and `farthest` the highest, so the range checked below is
        // -20 to -10.
        nearest = std::min(nearest, CameraAt().z);
        farthest = std::max(farthest, CameraAt().z);
        EXPECT_NEAR(CameraAt().x, 0.1f * 5.625f, 1e-4f);
        EXPECT_NEAR(CameraAt().y, 0.2f * 5.625f, 1e-4f);
        return controller->per == 0.0f;
    });
    EXPECT_NEAR(settle, left * 2400.0f, 1.5f);
    // With one anchor the next index wraps back to the same one.
    EXPECT_EQ(controller->actAnchor, 0);
    EXPECT_EQ(controller->nextAnchor, 0);
    EXPECT_GE(nearest, -20.0f);
    EXPECT_LE(farthest, -10.0f);
}

TEST_F(CreditsControllerTest, MidLegTheCameraPullsBackToMinus20AndShowsTwiceAsMuch)
{
    CreditsController* controller = MakeCredits({{0, 0}, {1, 0}});
    // Lets the short opening leg run out; it ends at anchor 0, where the first full leg begins.
    FramesUntil([controller] { return controller->per == 0.0f; });
    EXPECT_EQ(controller->actAnchor, 0);
    EXPECT_EQ(controller->nextAnchor, 1);
    FramesUntil([controller] { return controller->per >= 0.5f; });
    // The camera was placed with the progress of the frame before.
    float per = controller->per - 1.0f / 60.0f;
    // Height follows a half sine, deepest at the middle: -10 - 10 * sin(PI / 2) = -20, where the
    // size becomes 5 * 20 / 10 = 10. The sideways path uses a quarter sine, so it starts fast and
    // slows towards the next anchor.
    EXPECT_NEAR(CameraAt().z, -10.0f - 10.0f * std::sin(per * engine::PI), 1e-3f);
    EXPECT_LT(CameraAt().z, -19.9f);
    EXPECT_NEAR(camera->orthographicSize, 5.0f * -CameraAt().z / 10.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().x, 5.625f * std::sin(per * engine::PI / 2), 1e-3f);
    FramesUntil([controller] { return controller->per == 0.0f; });
    EXPECT_EQ(controller->actAnchor, 1);
    EXPECT_EQ(controller->nextAnchor, 0);
}

TEST_F(CreditsControllerTest, WithoutAnchorsTheCameraStaysStill)
{
    CreditsController* controller = MakeCredits({});
    engine->RunFrames(200);
    EXPECT_EQ(CameraAt().x, 0.0f);
    EXPECT_EQ(CameraAt().z, -10.0f);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    // The progress keeps its opening value, so without anchors the tour does not advance at all.
    EXPECT_EQ(controller->per, 0.95f);
}

TEST_F(CreditsControllerTest, ATapLoadsTheMapAndTapsWhileTheCurtainClosesRestartIt)
{
    // The tap is handed to the Fader, so one has to be in the scene beforehand.
    Fader::AddToScene(true);
    MakeCredits({{0, 0}});
    engine->Step();
    // Press and release go into separate frames, so that the controller sees a whole tap.
    engine::Input::InjectPress({100, 100});
    engine->Step();
    engine::Input::InjectRelease({100, 100});
    engine->Step();
    ASSERT_NE(Fader::instance, nullptr);
    // The scene is named at once, but it is loaded only when the curtain has closed.
    EXPECT_EQ(Fader::instance->sceneToLoad, "Map");
    engine->RunFrames(10);
    EXPECT_GT(Fader::instance->per, 0.3f);
    engine::Input::InjectPress({100, 100});
    engine->Step();
    engine::Input::InjectRelease({100, 100});
    engine->Step();
    EXPECT_LT(Fader::instance->per, 0.1f) << "the closing starts again";
    engine->RunFrames(40);
    // The restarted closing fits into the 40 frames, and two taps still end in a single load.
    EXPECT_EQ(mapLoads, 1);
}

} // namespace
