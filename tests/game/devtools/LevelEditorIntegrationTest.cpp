// The level editor scene driven as a designer drives it: presses on cells, clicks on the palette and
// the controls, typing into inputs, SAVE into a folder and PLAY into the level scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <SDL2/SDL.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/board/BoardArt.h"
#include "game/devtools/EditorArt.h"
#include "engine/ui/Toggle.h"
#include "game/devtools/EditorWorldButton.h"
#include "game/devtools/LEMonster.h"
#include "game/devtools/LETile.h"
#include "game/devtools/LevelEditor.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/level/LevelScene.h"
#include "game/support/FlowFixture.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// A small playable level: 8 x 8 cells on, random pieces, three colours, one objective.
LevelDefinition BaseLevel()
{
    // A new definition has its cells switched off, so the next line has to switch them on. A piece
    // of -1 stands for a random one, while 0 leaves the cell empty.
    LevelDefinition level(8);
    level.isTile = Array2D<bool>(8, 8, true);
    level.chipId = Array2D<int>(8, 8, -1);
    level.availableChips = {1, 2, 3};
    // The id of what is to be collected comes first, then the count: 12 pieces of 3.
    level.objective1 = {3, 12};
    level.moves = 20;
    // The star scores must rise; the editor marks one that is not above the star before it.
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    return level;
}

std::string Read(const fs::path& path)
{
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The real file system, but writes can fail and reads can come back changed.
class FaultyFiles final : public platform::storage::FileLayer {
public:
    // With both flags off the class passes each call straight to the real layer, so one instance
    // serves failing and working saves.
    bool failWrites = false;
    bool changeReads = false;

    bool Exists(const fs::path& path) override { return Real().Exists(path); }
    std::optional<std::vector<uint8_t>> Read(const fs::path& path) override
    {
        std::optional<std::vector<uint8_t>> bytes = Real().Read(path);
        // Flips one bit and keeps the length, so just a comparison of contents can notice it: in a
        // 100-byte file byte 80 changes. The size check keeps the index in range and lets very
        // short files through unaltered.
        if (bytes && changeReads && bytes->size() > 40) {
            (*bytes)[bytes->size() - 20] ^= 0x01;
        }
        return bytes;
    }
    bool Write(const fs::path& path, std::span<const uint8_t> bytes) override
    {
        // A failing write stops before the real layer is called, so nothing on the disk changes.
        return !failWrites && Real().Write(path, bytes);
    }
    bool Rename(const fs::path& from, const fs::path& to) override { return Real().Rename(from, to); }
    bool Remove(const fs::path& path) override { return Real().Remove(path); }
    bool SyncFolder(const fs::path& folder) override { return Real().SyncFolder(folder); }

private:
    static platform::storage::FileLayer& Real() { return platform::storage::PosixFileLayer::Instance(); }
};

// Holds one persistence object per test and opens the editor on it as often as needed. Helpers
// taking a row and a column work on the board in world space, those taking a name work on the
// panel in screen space. They use the editor of the latest Open, so Open comes first.
class LevelEditorIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine->SetScreenSize(1600, 900);
        LevelEditor::Register();
        LevelScene::Register();
        saves = folder / "Levels";
        fs::create_directories(saves);
        Constans::ApplySettings("{\"developerLevelFolder\": \"" + saves.string() + "\"}", "test");
    }
    void TearDown() override
    {
        // The faulty layer lives on a test's stack and is gone by now, so the editor must not keep
        // pointing at it.
        LevelEditor::SetFileLayer(nullptr);
        Constans::ResetSettings();
        std::error_code ec;
        // One test takes away the write permission; without it back, the folder's contents could
        // not be deleted. The error code keeps a missing folder from throwing here.
        fs::permissions(saves, fs::perms::owner_all, ec);
        FlowFixture::TearDown();
    }

    // The editor on `level` as level `number` (none: no active level).
    LevelEditor* Open(std::optional<LevelDefinition> level, int number)
    {
        // Made at the first Open and kept through scene loads, so a later Open in the same test
        // just swaps the level in it.
        if (persistence == nullptr) {
            persistence = MakePersistence();
            engine::SceneManager::DontDestroyOnLoad(persistence->GetGameObject());
            persistence->SetReady(true);
        }
        // The level, number and name must be in place before the scene loads, because the editor
        // starts from them.
        persistence->level = std::move(level);
        persistence->levelNumber = number;
        persistence->levelName = "level" + std::to_string(number);
        engine::SceneManager::LoadScene(LevelEditor::SCENE_NAME);
        engine->Step(); // the scene changes at the end of the frame
        // EXPECT, because an ASSERT cannot be used in a function that returns a value. Callers
        // wrap Open in ASSERT_TRUE, which stops them at a null editor.
        EXPECT_TRUE(Until([] {
            return LevelEditor::instance != nullptr && Fader::instance != nullptr && Fader::instance->FadedOut();
        }));
        // Refreshed on each Open, as the former editor belonged to the scene just left.
        editor = LevelEditor::instance;
        return editor;
    }

    // At most 900 steps, with a check before each and one after the last. A condition that already
    // holds costs no frame.
    bool Until(const std::function<bool()>& done, int frames = 900)
    {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            engine->Step();
        }
        return done();
    }

    engine::Vec2 CellPoint(int r, int c) const { return editor->Board().CellCentre(r, c); }

    // A brush acts in the frame of the press; the release gets its own frame and ends the press,
    // so that the next one counts as new.
    void Press(int r, int c)
    {
        engine::Input::InjectPressWorld(CellPoint(r, c));
        engine->Step();
        engine::Input::InjectReleaseWorld(CellPoint(r, c));
        engine->Step();
    }

    // A missing control fails the test but still comes back as null, which the caller has to
    // handle.
    engine::GameObject* Control(const std::string& name) const
    {
        engine::GameObject* o = editor->panel->FindDescendant(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    void Click(const std::string& name)
    {
        engine::GameObject* o = Control(name);
        if (o == nullptr) {
            return;
        }
        engine::Rect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPress(centre);
        engine->Step();
        engine::Input::InjectRelease(centre);
        engine->Step();
    }

    // For buttons that stand on the board and not on the panel: their position is already a world
    // point, and its depth is dropped.
    void ClickWorld(engine::GameObject* o)
    {
        engine::Vec3 p = o->GetTransform().Position();
        engine::Input::InjectPressWorld({p.x, p.y});
        engine->Step();
        engine::Input::InjectReleaseWorld({p.x, p.y});
        engine->Step();
    }

    // Focuses the input, empties it and types the text, as a person does.
    void Type(engine::InputField* field, const std::string& text)
    {
        // Focus comes from a click found by name, so the field's object must be beneath the panel.
        Click(field->GetGameObject()->Name());
        // One character goes per frame. The loop ends when the text is empty, so it depends on the
        // field having the focus.
        while (!field->Text().empty()) {
            engine::Input::InjectKey(SDLK_BACKSPACE);
            engine->Step();
        }
        engine::Input::InjectText(text);
        engine->Step();
        // Return finishes the entry; colours and buttons are checked after it.
        engine::Input::InjectKey(SDLK_RETURN);
        engine->Step();
    }

    // Dereferences straight away, so the row and column must lie on the current board.
    const LETile& Tile(int r, int c) const { return *editor->Tile(r, c); }

    gametest::TestPersistence* persistence = nullptr;
    LevelEditor* editor = nullptr;
    fs::path saves;
};

TEST_F(LevelEditorIntegrationTest, APressPaintsOnceWithTheBrushTheSelectorMarks)
{
    LevelDefinition level = BaseLevel();
    level.chipId(2, 3) = 0;
    ASSERT_TRUE(Open(level, 12));
    // The selector hangs beneath the button of the current brush, so its parent tells which one is
    // marked.
    EXPECT_EQ(editor->selector->Parent(), Control("CHIP_1"));
    Press(2, 3);
    EXPECT_EQ(Tile(2, 3).chipId, 1); // the plain yellow piece, the brush the selector marks

    Click("TILE_NORMAL");
    EXPECT_EQ(editor->brushId, 1005);
    EXPECT_EQ(editor->selector->Parent(), Control("TILE_NORMAL"));
    // An off cell is drawn at half alpha from the press's own frame, and full again on the next press.
    for (float alpha : {0.5f, 1.0f}) {
        engine::Input::InjectPressWorld(CellPoint(2, 3));
        engine->Step();
        EXPECT_EQ(Tile(2, 3).gameObjectRenderer->color.a, alpha);
        engine::Input::InjectReleaseWorld(CellPoint(2, 3));
        engine->Step();
    }
    EXPECT_TRUE(Tile(2, 3).enabled);
    // Switching the cell on again does not bring back the piece 1 painted earlier.
    EXPECT_EQ(Tile(2, 3).chipId, 0); // switched off emptied it

    // Holding and dragging paints nothing further.
    engine::Input::InjectPressWorld(CellPoint(4, 4));
    engine->Step();
    engine::Input::InjectMoveWorld(CellPoint(4, 5));
    engine->Step();
    engine::Input::InjectMoveWorld(CellPoint(4, 6));
    engine->Step();
    engine::Input::InjectReleaseWorld(CellPoint(4, 6));
    engine->Step();
    // Just the cell under the press is switched; the two cells the pointer was dragged over stay
    // on.
    EXPECT_FALSE(Tile(4, 4).enabled);
    EXPECT_TRUE(Tile(4, 5).enabled && Tile(4, 6).enabled);

    // A name that is no number changes nothing and says so.
    engine::log::Capture capture;
    engine::GameObject* odd = engine::GameObject::Create("CHIP_x");
    // The palette has no such button, so a loose object is handed directly to the handler.
    editor->ButtonClicked(odd);
    EXPECT_EQ(editor->brushId, 1005);
    EXPECT_TRUE(capture.Contains("CHIP_x"));
}

TEST_F(LevelEditorIntegrationTest, ViewsFollowTheChipAndLayerTables)
{
    // Each cell below sets up one case. Cell (1, 1) has a jelly without a piece, (3, 5) has a
    // queue without being marked as a creator, and 999, 4 and 808 lie past their tables.
    LevelDefinition level = BaseLevel();
    level.chipId(0, 0) = 302;
    level.chipId(1, 1) = 0;
    level.jellyBlobLevel(1, 1) = 302;
    level.chipCreator(2, 2) = true;
    level.creatorQueue(2, 2) = std::vector<int>{1, 2, 801};
    level.chipId(3, 3) = 999;
    level.gooLevel(3, 4) = 4;
    level.creatorQueue(3, 5) = std::vector<int>{808};
    level.chipId(5, 5) = 0;
    // Must exist before Open, since the warnings are logged while the views are built.
    engine::log::Capture capture;
    ASSERT_TRUE(Open(level, 12));
    float t = editor->tileSize;

    // An absent view or renderer gives "(none)", so it shows up as a mismatch and not as a null
    // access.
    auto spriteOf = [](const engine::Ref<engine::GameObject>& view) {
        auto* r = view ? view.Get()->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r != nullptr ? r->sprite : std::string("(none)");
    };
    EXPECT_EQ(spriteOf(Tile(0, 0).chipGameObject), BoardArt::PieceSprite(302));
    EXPECT_FLOAT_EQ(Tile(0, 0).chipGameObject.Get()->GetTransform().Position().z, -1);
    EXPECT_EQ(spriteOf(Tile(1, 1).jellyBlobGameObject), BoardArt::JellySprite(302));
    // This depth grows with the tile size, unlike the piece's fixed -1: tiles of 0.5 put the jelly
    // at -3.5.
    EXPECT_FLOAT_EQ(Tile(1, 1).jellyBlobGameObject.Get()->GetTransform().Position().z, -7 * t);
    EXPECT_FALSE(Tile(1, 1).chipGameObject);
    EXPECT_EQ(spriteOf(Tile(2, 2).creatorGameObject), EditorArt::CREATOR);

    // The queue: a column of fifth-size icons rising from the lower-left corner.
    const LETile& spawner = Tile(2, 2);
    // ASSERT, because the loop indexes three entries.
    ASSERT_EQ(spawner.creatorQueueGameObjects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::Vec3 p = spawner.creatorQueueGameObjects[i].Get()->GetTransform().Position();
        // With a tile size of 1 and the cell centred on 0, the icons stand at x -0.4 and at y
        // -0.4, -0.2 and 0: half an icon in from the corner, then one icon further up each time.
        EXPECT_NEAR(p.x, spawner.x() - t / 2 + t / 10, 1e-4) << i;
        EXPECT_NEAR(p.y, spawner.y() - t / 2 + t / 10 + static_cast<float>(i) * t / 5, 1e-4) << i;
        EXPECT_FLOAT_EQ(p.z, -11 * t);
        EXPECT_FLOAT_EQ(spawner.creatorQueueGameObjects[i].Get()->GetTransform().LocalScale().x, t / 5);
    }
    // The last entry of the queue is the topmost icon, so the order is kept.
    EXPECT_EQ(spriteOf(spawner.creatorQueueGameObjects[2]), BoardArt::PieceSprite(801));

    // Values past the tables show a placeholder, with a log line each.
    EXPECT_EQ(spriteOf(Tile(3, 3).chipGameObject), EditorArt::UNKNOWN);
    EXPECT_EQ(spriteOf(Tile(3, 4).gooGameObject), EditorArt::UNKNOWN);
    EXPECT_EQ(spriteOf(Tile(3, 5).creatorQueueGameObjects[0]), EditorArt::UNKNOWN);
    EXPECT_TRUE(capture.Contains("piece 999"));
    EXPECT_TRUE(capture.Contains("gold level 4"));
    EXPECT_TRUE(capture.Contains("queue entry 808"));

    // A cell with no piece and no layer has no view besides itself.
    const LETile& empty = Tile(5, 5);
    for (const engine::Ref<engine::GameObject>* view :
         {&empty.chipGameObject, &empty.gooGameObject, &empty.boxGameObject, &empty.jellyBlobGameObject,
          &empty.chainGameObject, &empty.greenTileGameObject, &empty.creatorGameObject,
          &empty.fruitsCatcherGameObject, &empty.stoneGameObject, &empty.grassGameObject,
          &empty.monsterTileGameObject}) {
        EXPECT_FALSE(*view);
    }
    EXPECT_TRUE(empty.creatorQueueGameObjects.empty());
}

TEST_F(LevelEditorIntegrationTest, TheMonsterMarkerChangesItsMonsterAndNeverTheCellBeneath)
{
    ASSERT_TRUE(Open(BaseLevel(), 12));
    Click("MONSTER_4");
    EXPECT_EQ(editor->brushId, 2004);
    Press(3, 4);
    LEMonster* monster = editor->Monster();
    ASSERT_NE(monster, nullptr);
    // In order: the monster's id, its row and column, health, moves and death type. Id 4 comes
    // from brush 2004, the place from the press, and 15, 5 and 0 are the starting values.
    EXPECT_EQ(monster->GetParams(), (std::array<int, 6>{4, 3, 4, 15, 5, 0}));
    engine::Vec3 at = monster->GetGameObject()->GetTransform().Position();
    EXPECT_NEAR(at.x, editor->Board().MonsterPlace(3, 4).x, 1e-4);
    EXPECT_FLOAT_EQ(at.z, -10);

    // One step each way: health goes from 15 to 16 and moves from 5 to 4.
    ClickWorld(monster->GetGameObject()->FindChild("HealthUp"));
    ClickWorld(monster->GetGameObject()->FindChild("MovesDown"));
    EXPECT_EQ(monster->hpText->text, "16");
    EXPECT_EQ(monster->counterText->text, "4");
    // The death choices stand over ordinary cells: choosing one paints none of them.
    Click("CHIP_5");
    ClickWorld(monster->deathTypeButton);
    ASSERT_TRUE(monster->deathTypePanel->ActiveSelf());
    // Copies the cell's values; a reference would follow a change and the comparison below could
    // not fail.
    LETileValues beneath = Tile(6, 4);
    ClickWorld(monster->deathTypeToggle[2]);
    EXPECT_EQ(monster->deathType, 2);
    EXPECT_FALSE(monster->deathTypePanel->ActiveSelf());
    EXPECT_EQ(EditorWorldButton::LabelOf(monster->deathTypeButton)->text, "EMPTY TILES");
    EXPECT_EQ(static_cast<const LETileValues&>(Tile(6, 4)), beneath);
    // The board's own record must follow the marker, because it is a separate object from the one
    // clicked.
    EXPECT_EQ(editor->Board().Monster()->Params(), (std::array<int, 6>{4, 3, 4, 16, 4, 2}));

    ClickWorld(monster->GetGameObject()->FindChild("Remove"));
    // Removing takes away the marker and also the flag on the cell it stood on.
    EXPECT_EQ(editor->Monster(), nullptr);
    EXPECT_FALSE(Tile(3, 4).monsterTile);

    // A loaded monster keeps its six values in their order.
    LevelDefinition level = BaseLevel();
    level.haveMonster = true;
    level.monsterParams = {7, 2, 3, 20, 4, 1};
    // A monster at row 2, column 3 covers two by two cells, rows 2 to 3 and columns 3 to 4. A
    // level built by hand has to flag them itself.
    for (auto [r, c] : {std::pair{2, 3}, {2, 4}, {3, 3}, {3, 4}}) {
        level.monsterTile(r, c) = true;
    }
    ASSERT_TRUE(Open(level, 12));
    ASSERT_NE(editor->Monster(), nullptr);
    EXPECT_EQ(editor->Monster()->GetParams(), (std::array<int, 6>{7, 2, 3, 20, 4, 1}));
    EXPECT_EQ(EditorWorldButton::LabelOf(editor->Monster()->deathTypeButton)->text, "LEVE CHIPS");
    EXPECT_EQ(editor->Monster()->normalSprite->sprite, BoardArt::MonsterSprite(7));
}

TEST_F(LevelEditorIntegrationTest, ControlsShowWhatTheyHoldAndRefuseWhatIsNoNumber)
{
    ASSERT_TRUE(Open(BaseLevel(), 12));
    editor->bushPropabilitySlider->SetValue(0.257f);
    // The percentage is cut, not rounded: 25.7 shows as 25.
    EXPECT_EQ(editor->bushPropabilityText->text, "25%");
    EXPECT_FALSE(editor->dimensionsUpdateButton->interactable);

    // Each dimension input judges itself; the button follows the one edited last.
    Type(editor->dimensionsX, "17");
    // Red at 1 with green at 0 marks a refused value; an accepted one has green at 1.
    EXPECT_EQ(editor->dimensionsX->BackgroundColor().r, 1);
    EXPECT_EQ(editor->dimensionsX->BackgroundColor().g, 0);
    EXPECT_FALSE(editor->dimensionsUpdateButton->interactable);
    Type(editor->dimensionsY, "12");
    EXPECT_EQ(editor->dimensionsY->BackgroundColor().g, 1);
    // The button is on although X is still refused, so the click has to check both inputs again.
    EXPECT_TRUE(editor->dimensionsUpdateButton->interactable);
    Click("dimensionsUpdateButton"); // X is still 17: nothing changes
    EXPECT_EQ(editor->Board().Size(), 8);
    EXPECT_NE(editor->LastNotice().find("rows (X)"), std::string::npos) << editor->LastNotice();
    Type(editor->dimensionsX, "10");
    Click("dimensionsUpdateButton");
    // The board is square and takes the larger side. Ten rows on a board of 12 leave (12 - 10) / 2
    // = 1 unused row at each end, so rows 1 to 10 are in use.
    EXPECT_EQ(editor->Board().Size(), 12);
    EXPECT_EQ(editor->boardSize, 12);
    EXPECT_FALSE(Tile(0, 5).enabled); // rows 0 and 11 are not in use
    EXPECT_TRUE(Tile(1, 5).enabled);
    // A larger board gets a new tile size, and the cells must be scaled to it.
    EXPECT_FLOAT_EQ(Tile(0, 0).gameObject.Get()->GetTransform().LocalScale().x, editor->tileSize);

    // Stars hold at least 1; an input without a whole number turns red and stops SAVE by name.
    Type(editor->stars2count, "0");
    // The 0 is raised to 1, which still fails the comparison with star 1 at 1000, so the input is
    // corrected and marked at once.
    EXPECT_EQ(editor->stars2count->Text(), "1");
    EXPECT_EQ(editor->stars2count->BackgroundColor().g, 0); // not above star 1
    Type(editor->movesCount, "abc");
    // Text that is no number has a paler shade than the refused numbers above, whose green is 0.
    EXPECT_EQ(editor->movesCount->BackgroundColor().g, 0.55f);
    Click("MOVES_INCREASE");
    // A step has no number to start from here and must leave the text as typed.
    EXPECT_EQ(editor->movesCount->Text(), "abc");
    Click("SAVE");
    EXPECT_NE(editor->LastNotice().find("Level 12 not saved: moves holds no whole number"), std::string::npos)
        << editor->LastNotice();
    EXPECT_FALSE(fs::exists(saves / "level12.bytes"));

    // Steps stop at 99 and 0.
    editor->objective1count->SetText("99");
    Click("OBJECTIVE_1_INCREASE");
    EXPECT_EQ(editor->objective1count->Text(), "99");
    editor->thiefsMaxCount->SetText("0");
    Click("THIEFS_MAX_DECREASE");
    EXPECT_EQ(editor->thiefsMaxCount->Text(), "0");

    // A count the board decides cannot be typed: gold, picked from the drop-down.
    EXPECT_TRUE(editor->objective1count->interactable);
    // The list has to be open before an item can be pressed. The item is found by its index and
    // not by a name on the panel, so Click cannot be used for it.
    Click("objective1");
    engine::GameObject* gold = editor->objective1->Item(editor->objective1->IndexOf("1002"));
    ASSERT_NE(gold, nullptr);
    engine::Rect r = gold->GetComponent<engine::RectTransform>()->ScreenRect();
    engine::Input::InjectPress({r.x + r.width / 2, r.y + r.height / 2});
    engine->Step();
    engine::Input::InjectRelease({r.x + r.width / 2, r.y + r.height / 2});
    engine->Step();
    EXPECT_EQ(editor->objective1->SelectedText(), "1002");
    EXPECT_FALSE(editor->objective1count->interactable);

    // The level has one objective: the second slot is off, and the third cannot be used without it.
    EXPECT_FALSE(editor->objective2toggle->IsOn());
    EXPECT_FALSE(editor->objective3toggle->interactable);
    // The order matters: switching the second slot on makes the third usable, and switching it off
    // again also clears the third.
    Click("objective2toggle");
    Click("objective3toggle");
    EXPECT_TRUE(editor->objective3toggle->IsOn());
    Click("objective2toggle");
    EXPECT_FALSE(editor->objective3toggle->IsOn());
    EXPECT_FALSE(editor->objective3toggle->interactable);
}

TEST_F(LevelEditorIntegrationTest, LevelStepsOpenLevelsWithoutAResourceBlank)
{
    ASSERT_TRUE(Open(BaseLevel(), 780));
    Click("LEVEL_NEXT_100");
    // 780 + 100 would be 880, but steps stop at 840, which is why the next click changes nothing
    // either.
    EXPECT_EQ(persistence->levelNumber, 840);
    EXPECT_EQ(persistence->levelName, "level840");
    // A level without a resource becomes an empty record of size 8, both in the persistence object
    // and on the board.
    EXPECT_EQ(*persistence->level, LevelDefinition(8));
    EXPECT_EQ(editor->levelNumber->Text(), "840");
    EXPECT_FALSE(Tile(0, 0).enabled);
    EXPECT_NE(editor->LastNotice().find("840"), std::string::npos);
    Click("LEVEL_NEXT");
    EXPECT_EQ(persistence->levelNumber, 840);

    // Changes the active level behind the editor's back; the next step counts from it. 5 - 10
    // would be -5 and stops at 1.
    persistence->SetActiveLevel(5);
    Click("LEVEL_PREV_10");
    EXPECT_EQ(persistence->levelNumber, 1);
    LevelDefinition one = *LevelManager::LoadLevel("level1");
    // Level 1 has a resource, so the step loads it and does not start blank.
    EXPECT_EQ(*persistence->level, one);
    EXPECT_EQ(Tile(0, 0).chipId, one.chipId(0, 0));

    // With no active level the editor opens its start level blank.
    ASSERT_TRUE(Open(std::nullopt, 0));
    // The number 0 passed to Open is not used, and the blank level becomes the active one.
    EXPECT_EQ(persistence->levelNumber, Constans::editorStartLevel);
    EXPECT_TRUE(persistence->level.has_value());
}

TEST_F(LevelEditorIntegrationTest, SaveWritesTheLevelResourceAndKeepsThePreviousAsBackup)
{
    LevelDefinition big(16);
    big.isTile = Array2D<bool>(16, 16, true);
    big.chipId = Array2D<int>(16, 16, -1);
    big.availableChips = {1, 2, 3, 4};
    big.gooLevel(1, 1) = 3; // outside the middle 8 x 8
    // The count equals the gold on the board, three layers in one cell. SAVE writes the count
    // found on the board, so another number here would change the bytes compared below.
    big.objective1 = {1002, 3};
    big.moves = 30;
    big.star1 = 100;
    big.star2 = 200;
    big.star3 = 300;
    // The level must survive the editor's model unchanged; otherwise a difference in the saved
    // file would say nothing about SAVE.
    ASSERT_EQ(EditorBoardModel::RoundTrip(big), "");
    ASSERT_TRUE(Open(big, 37));
    Click("SAVE");
    const fs::path file = saves / "level37.bytes";
    std::vector<uint8_t> bigBytes = LevelDefinitionStream::Write(big);
    EXPECT_EQ(Read(file), std::string(bigBytes.begin(), bigBytes.end())) << "unchanged: the level's own bytes";
    EXPECT_NE(editor->LastNotice().find("Level 37 saved"), std::string::npos) << editor->LastNotice();

    // A smaller board saved over it leaves exactly the smaller record, the big one as backup.
    Type(editor->dimensionsX, "8");
    Type(editor->dimensionsY, "8");
    // Going from 16 to 8 keeps the middle, rows and columns 4 to 11. The gold at (1, 1) is lost,
    // so the single layer painted next makes a total of 1.
    Click("dimensionsUpdateButton");
    Click("TILE_GOO");
    Press(0, 0);
    Click("SAVE");
    std::string why;
    std::string content = Read(file);
    std::optional<LevelDefinition> saved =
        LevelDefinitionStream::Read(std::vector<uint8_t>(content.begin(), content.end()), why);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(saved->boardDim, 8);
    EXPECT_EQ(saved->gooLevel(0, 0), 1);
    EXPECT_EQ(saved->objective1, (std::vector<int>{1002, 1})); // the gold on the board now
    // The backup is the file as the first SAVE left it, byte for byte.
    EXPECT_EQ(Read(platform::storage::SafeFile::BackupPath(file)), std::string(bigBytes.begin(), bigBytes.end()));
    // The temporary file must be gone after a successful save, too.
    EXPECT_FALSE(fs::exists(platform::storage::SafeFile::TemporaryPath(file)));
    EXPECT_EQ(*persistence->level, big) << "SAVE leaves the active level as loaded";
}

TEST_F(LevelEditorIntegrationTest, FailedSavesSayWhyAndLeaveThePreviousFile)
{
    ASSERT_TRUE(Open(BaseLevel(), 37));
    const fs::path file = saves / "level37.bytes";
    // The stream is a temporary object, closed at the end of the statement, so the text is on the
    // disk before the first SAVE.
    std::ofstream(file) << "previous";

    struct Case {
        const char* what;
        // A function and not a path, because the last case changes permissions when it is called.
        // Done while the list is built, that would disturb the cases before it.
        std::function<fs::path()> folder;
        const char* says;
    };
    const std::vector<Case> cases{
        {"a missing folder", [&] { return folder / "missing"; }, "does not exist"},
        {"a file where the folder should be", [&] { return file; }, "does not exist"},
        {"a folder that cannot be written",
         [&] {
             // Reading and entering stay allowed, so the folder is found and it is the writing
             // that fails.
             fs::permissions(saves, fs::perms::owner_read | fs::perms::owner_exec);
             return saves;
         },
         "not saved"},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "a folder that cannot be written" && ::geteuid() == 0) {
            continue; // the superuser writes anywhere
        }
        fs::path where = c.folder();
        Constans::ApplySettings("{\"developerLevelFolder\": \"" + where.string() + "\"}", "test");
        Click("SAVE");
        // Given back before the checks and before the next case, whatever the save did.
        fs::permissions(saves, fs::perms::owner_all);
        EXPECT_NE(editor->LastNotice().find("Level 37 not saved: "), std::string::npos) << c.what << ": " << editor->LastNotice();
        EXPECT_NE(editor->LastNotice().find(c.says), std::string::npos) << c.what << ": " << editor->LastNotice();
        EXPECT_EQ(Read(file), "previous") << c.what;
        EXPECT_FALSE(fs::exists(platform::storage::SafeFile::TemporaryPath(file))) << c.what;
    }

    // A failed write, and a file that reads back other than the board.
    Constans::ApplySettings("{\"developerLevelFolder\": \"" + saves.string() + "\"}", "test");
    FaultyFiles files;
    LevelEditor::SetFileLayer(&files);
    // One fault at a time, through pointers to the flags. The changed read comes last, so the
    // notice checked after the loop is the one it caused.
    for (bool* fault : {&files.failWrites, &files.changeReads}) {
        *fault = true;
        Click("SAVE");
        *fault = false;
        EXPECT_NE(editor->LastNotice().find("Level 37 not saved: "), std::string::npos) << editor->LastNotice();
        // Reads the disk directly and not through the faulty layer. In the second pass writing
        // works, yet the old file must still be in place.
        EXPECT_EQ(Read(file), "previous") << editor->LastNotice();
        EXPECT_FALSE(fs::exists(platform::storage::SafeFile::TemporaryPath(file)));
    }
    EXPECT_NE(editor->LastNotice().find("read back"), std::string::npos) << editor->LastNotice();
    // The same layer with both faults off saves normally, so the failed attempts left nothing
    // behind that blocks a later one.
    Click("SAVE");
    EXPECT_NE(editor->LastNotice().find("Level 37 saved"), std::string::npos) << editor->LastNotice();
    LevelEditor::SetFileLayer(nullptr);

    // A folder that is not given in full is named and the resources' own folder is used.
    engine::log::Capture capture;
    // Cleared first, so that the folder from before cannot stand in for the refused one.
    Constans::ResetSettings();
    Constans::ApplySettings(R"({"developerLevelFolder": "relative/Levels"})", "settings.json");
    EXPECT_TRUE(capture.Contains("developerLevelFolder"));
    EXPECT_EQ(LevelEditor::LevelFolder(), (engine::Resources::Root() / "Levels").string());
}

TEST_F(LevelEditorIntegrationTest, PlayTestsTheEditedRecordOrSaysWhyNot)
{
    // A board with no cell in use is refused: the editor stays open and the notice gives the
    // reason.
    ASSERT_TRUE(Open(LevelDefinition(8), 37)); // every cell off, no colours
    Click("PLAY");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), LevelEditor::SCENE_NAME);
    EXPECT_NE(editor->LastNotice().find("Level 37 not played: "), std::string::npos) << editor->LastNotice();

    ASSERT_TRUE(Open(BaseLevel(), 12));
    Click("TILE_GOO");
    Press(2, 2);
    Click("PLAY");
    Click("PLAY"); // under the curtain: once
    ASSERT_TRUE(Until([] { return engine::SceneManager::ActiveSceneName() == LevelScene::NAME; }));
    EXPECT_EQ(persistence->levelNumber, 12);
    EXPECT_EQ(persistence->levelName, "level12");
    // The painted layer reaches the active level with no SAVE before it; PLAY replaces the active
    // record, while SAVE leaves it alone.
    EXPECT_EQ(persistence->level->gooLevel(2, 2), 1);
}

} // namespace
