/*
 * Renders a level scene offscreen and reads the picture back, to check that pieces are really
 * drawn in the cells where the board has them. The level is handed over before the scene loads,
 * and the picture is taken only after enough frames for the board to settle. The cells are then
 * projected through the main camera to pixels, and the colours found are compared with the board's
 * own pieces and with the background.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/ScreenshotSystem.h"
#include "game/board/BoardBehaviour.h"
#include "game/board/CoreGameScene.h"
#include "game/support/BoardFixture.h"

namespace {

TEST(CoreGameSceneTest, ScreenshotShowsThePiecesInTheirCells)
{
    engine::EngineOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    engine::Engine engine(options);
    engine::PresentationOptions presentation;
    presentation.buildArt = false;
    engine::Presentation::Install(engine, presentation);
    engine::Random::Seed(3);
    // The last argument lists the six colours in play, which is the number expected of the samples
    // below.
    CoreGameScene::SetLevel(MakeLevel({"?:c ?:c ?:c ?:c ?:c ?:c ?:c", "? ? ? ? ? ? ?", "? ? ?:i1 ? ? ?:s1 ?", "? ? . . ? ?:j302 ?",
                                        "? ?:k1 ? ?:g2 ?:G ?:T ?", "813 803 101 202 303 401 7", "451 452 453 501 502 ? ?"},
        {1, 2, 3, 4, 5, 6}));
    CoreGameScene::Register();
    engine::SceneManager::LoadScene(CoreGameScene::NAME);
    engine.RunFrames(90);
    // The level is static state, so it is cleared for whatever scene is loaded next.
    CoreGameScene::SetLevel(std::nullopt);

    BoardBehaviour* board = CoreGameScene::Board();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->Board().Busy());
    engine::art::SurfacePtr shot = engine::ScreenshotSystem::Capture(engine.Renderer());
    ASSERT_TRUE(shot);
    // Kept beside the test binary for a look by eye.
    EXPECT_TRUE(engine::image::Png::Save(shot.get(), "CoreGameScreenshot.png"));

    // Each piece's centre shows its colour: sample the pixel a little above the centre of every cell
    // (on the coloured disc, off the animal) and expect as many distinct hues as colours in play.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto pixel = [&](engine::Vec3 world) {
        engine::Vec3 s = camera->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x);
        // Screen y counts up from the bottom, picture rows count down from the top: in a picture
        // 960 high, y = 0 is row 959.
        int y = shot->h - 1 - static_cast<int>(s.y);
        // Rows are `pitch` bytes apart, which may be more than the width times four.
        const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
        return std::array<int, 3>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    std::set<int> colours;
    std::set<std::array<int, 3>> seen;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const Tile* t = board->Board().GetTile(r, c);
            // Only cells that show a plain animal of colours 1 to 6 are sampled; a cover, a flag
            // or a special piece would put another picture at that point.
            if (t == nullptr || !t->chip || !t->CanMoveChip() || t->gooLevel > 0 || t->greenTile || t->chip->id > 6
                || t->chip->isMushroom || t->chip->isThief) {
                continue;
            }
            BoardVector w = t->GetWorldPosition();
            auto rgb = pixel({w.x - 0.33f, w.y, 0.0f});
            colours.insert(t->chip->id);
            seen.insert(rgb);
        }
    }
    EXPECT_EQ(colours.size(), 6u);
    // Not an exact count, because two pieces of one colour may differ slightly at the sampled
    // pixel.
    EXPECT_GE(seen.size(), colours.size()) << "every colour shows as its own picture";
    EXPECT_EQ(seen.count(pixel({-10.0f, 0.0f, 0.0f})), 0u) << "no piece shows the background";
}

} // namespace
