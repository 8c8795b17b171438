// The editor's round trip as a designer makes it, from the start-up on the editor platform: the
// editor on level 3, a gold cell painted, SAVE, PLAY, the win cheat, the summary's editor button,
// and the edited board again.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/CheatsConsole.h"
#include "game/devtools/LETile.h"
#include "game/devtools/LevelEditor.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "game/foundation/StartupScene.h"
#include "game/level/GameController.h"
#include "game/level/LevelScene.h"
#include "game/support/ButtonClicker.h"
#include "game/support/foundation/StartupFixture.h"
#include "game/windows/level/WindowLevelSummary.h"
#include "platform/storage/PosixFileLayer.h"

namespace fs = std::filesystem;

namespace {

// Carries one painted gold layer through start-up, editor, level and summary in a single engine
// session and checks it at each handover. Input is injected at screen or world points and takes
// effect as frames are stepped, so each change of scene is followed by a wait before the next
// click. SAVE and PLAY are told apart on the way: the first writes a file and leaves the active
// level alone, the second puts the edited board into the persistence object, from which the level
// and later the editor take it.
class LevelEditorFlowIntegrationTest : public gametest::StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        engine::ApplicationSettings settings = engine::Application::Settings();
        // Set before Start, because the developer buttons checked further down show on this
        // platform. The other settings keep their values, since a copy is changed and handed back.
        settings.platform = engine::PlatformKind::EDITOR;
        engine::Application::Configure(settings);
        engine->SetScreenSize(1600, 900);
        LevelEditor::Register();
        LevelScene::Register();
        saves = folder / "MyLevels";
        fs::create_directories(saves);
        Constans::ApplySettings("{\"developerLevelFolder\": \"" + saves.string() + "\"}", "test");
    }
    void TearDown() override
    {
        // The settings are static and would otherwise carry this test's folder into the next one.
        Constans::ResetSettings();
        StartupFixture::TearDown();
    }

    // Tests the condition before each step, so one that already holds costs no frame. After the
    // last step it is tested once more, so it must bear being called repeatedly.
    bool Until(const std::function<bool()>& done, int frames = 3000)
    {
        for (int i = 0; i < frames && !done(); ++i) {
            engine->Step();
        }
        return done();
    }
    // The scene's name and instance alone do not make it ready for clicks; the fader must report
    // itself faded out too.
    static bool InEditor()
    {
        return engine::SceneManager::ActiveSceneName() == LevelEditor::SCENE_NAME && LevelEditor::instance != nullptr &&
               Fader::instance != nullptr && Fader::instance->FadedOut();
    }
    // Press and release get a frame each, so that the engine sees two separate events.
    void Tap(engine::Vec2 screen)
    {
        engine::Input::InjectPress(screen);
        engine->Step();
        engine::Input::InjectRelease(screen);
        engine->Step();
    }
    void TapObject(engine::GameObject* o)
    {
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    // A failed ASSERT leaves just this helper: after a missing control the test itself runs on.
    void Click(const std::string& name)
    {
        engine::GameObject* o = LevelEditor::instance->panel->FindDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }

    fs::path saves;
};

TEST_F(LevelEditorFlowIntegrationTest, PaintSavePlayWinAndBackToTheEditedBoard)
{
    // Both choices must be in place before Start, which is what leads into the editor.
    StartupScene::SetChosenLevel(3);
    StartupScene::SetChosenScene(LevelEditor::SCENE_NAME);
    Start(1);
    ASSERT_TRUE(Until(InEditor)) << engine::SceneManager::ActiveSceneName();
    // Kept across the scene changes below, which relies on this object outliving them.
    PersistenceObject* persistence = PersistenceObject::instance;
    EXPECT_EQ(persistence->levelNumber, 3);
    // A second, untouched copy of the level is the yardstick: if its cell (4, 4) holds 1 gold
    // layer, the board, the file and the played level must hold 2.
    LevelDefinition three = *LevelManager::LoadLevel("level3");
    EXPECT_EQ(LevelEditor::instance->Tile(4, 4)->chipId, three.chipId(4, 4));

    Click("TILE_GOO");
    engine::Vec2 cell = LevelEditor::instance->Board().CellCentre(4, 4);
    engine::Input::InjectPressWorld(cell);
    engine->Step();
    engine::Input::InjectReleaseWorld(cell);
    engine->Step();
    EXPECT_EQ(LevelEditor::instance->Tile(4, 4)->gooLevel, three.gooLevel(4, 4) + 1);

    Click("SAVE");
    // Parsing with the game's own reader shows that the file is a valid level, besides holding the
    // new layer.
    std::optional<LevelDefinition> saved = LevelManager::ReadLevel(
        *platform::storage::PosixFileLayer::Instance().Read(saves / "level3.bytes"), "the saved level");
    ASSERT_TRUE(saved) << LevelEditor::instance->LastNotice();
    EXPECT_EQ(saved->gooLevel(4, 4), three.gooLevel(4, 4) + 1);
    EXPECT_EQ(*persistence->level, three) << "SAVE keeps the active level";

    Click("PLAY");
    // The controller exists before its level runs, so both are awaited.
    ASSERT_TRUE(Until([] { return GameController::instance != nullptr && GameController::instance->IsLevelStarted(); }));
    EXPECT_EQ(GameController::instance->levelNumber, 3);
    EXPECT_EQ(persistence->level->gooLevel(4, 4), three.gooLevel(4, 4) + 1);

    // The level's developer button, then the console's win cheat.
    engine::GameObject* dev = GameController::instance->cheatsButton;
    ASSERT_NE(dev, nullptr);
    ASSERT_TRUE(dev->ActiveInHierarchy()) << "the developer button shows on the editor platform";
    TapObject(dev);
    engine::GameObject* win = dev->Parent()->FindDescendant("WinButton");
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->ActiveInHierarchy());
    // The console stays locked while the board settles after the start.
    ASSERT_TRUE(Until([] {
        auto* console = engine::FindObjectOfType<CheatsConsole>();
        return console != nullptr && !console->locked;
    }));
    TapObject(win);
    WindowLevelSummary* summary = nullptr;
    // The controller and its window are looked up afresh on each check, and the stars must have
    // finished before the next click.
    ASSERT_TRUE(Until([&] {
        summary = GameController::instance != nullptr ? GameController::instance->levelSummaryWindow : nullptr;
        return summary != nullptr && summary->IsOpen() && summary->StarsDone();
    }));
    ASSERT_TRUE(gametest::ButtonClicker::Click(*engine, "Canvas/WindowLevelSummary/Area/Editor"))
        << "the developer button shows on the editor platform";
    // The editor is read through its instance again, since the earlier one went with its scene.
    ASSERT_TRUE(Until(InEditor));
    EXPECT_EQ(LevelEditor::instance->Tile(4, 4)->gooLevel, three.gooLevel(4, 4) + 1) << "the edited board again";
}

} // namespace
