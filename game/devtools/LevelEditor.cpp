/*
 * Runs the developers' level editor: presses paint cells into a board model, and the panel's
 * fields supply the rest of a level record. OpenLevel makes a level active in PersistenceObject,
 * then Clear and LoadBoard carry it into the model, the tile grid, the monster marker and the
 * controls. Board edits change the model first, and SyncViews then brings tiles and marker into
 * line with it. On the way out, ReadControls gathers the panel and the model's Save joins it with
 * the cells into one LevelDefinition. Play leaves that record in PersistenceObject for the game
 * scene, while SAVE writes it to a file and reads it back.
 */
#include "game/devtools/LevelEditor.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/devtools/DeveloperScenes.h"
#include "game/devtools/EditorArt.h"
#include "engine/ui/Toggle.h"
#include "game/devtools/LEMonster.h"
#include "game/devtools/LETile.h"
#include "game/devtools/LevelEditorScene.h"
#include "game/foundation/Constans.h"
#include "game/foundation/Fader.h"
#include "game/foundation/LevelDefinitionStream.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/PersistenceObject.h"
#include "platform/storage/PosixFileLayer.h"
#include "platform/storage/SafeFile.h"

// Set by Awake and cleared by OnDestroy or the destructor, whichever comes first, so it must be
// checked for null before use.
LevelEditor* LevelEditor::instance = nullptr;

namespace {

// Both star colours have the same alpha, so a judgement changes the tint of a field but not how
// far it shows through.
const engine::Color STAR_OK(1, 1, 1, 0.6588f);
const engine::Color STAR_BAD(1, 0, 0, 0.6588f);

// Takes the alpha from the field's present background, so recolouring a field keeps its
// translucency.
engine::Color WithAlphaOf(engine::Color colour, const engine::InputField* field)
{
    colour.a = field->BackgroundColor().a;
    return colour;
}

// A missing field reads as empty text, so callers need no null check of their own before parsing.
std::string Text(const engine::InputField* field) { return field != nullptr ? field->Text() : std::string(); }

std::optional<int> Number(const engine::InputField* field) { return EditorBoardModel::WholeNumber(Text(field)); }

// Hands out a reference to the pointer itself, which lets SetFileLayer replace it. Null means that
// no layer was set and FileSystem falls back to the POSIX one.
platform::storage::FileLayer*& Files()
{
    static platform::storage::FileLayer* layer = nullptr;
    return layer;
}

platform::storage::FileLayer& FileSystem()
{
    return Files() != nullptr ? *Files() : platform::storage::PosixFileLayer::Instance();
}

// The cast cuts the fraction off instead of rounding: 0.5 gives "50%", and 0.999 gives 99.9 and so
// "99%".
std::string Percent(float value) { return std::to_string(static_cast<int>(value * 100)) + "%"; }

} // namespace

// Has to run before the editor scene is opened by name, since it ties SCENE_NAME to the function
// that builds the scene.
void LevelEditor::Register()
{
    EditorArt::Register();
    LEMonster::Register();
    DeveloperScenes::Register(SCENE_NAME, LevelEditorScene::Build);
}

// Clears the pointer only while it still names this editor; if a newer one has taken over in
// Awake, its registration must survive the death of the old one.
LevelEditor::~LevelEditor()
{
    if (instance == this) {
        instance = nullptr;
    }
}

// The last editor to awake becomes the instance. The board object made here is the parent under
// which SyncViews places the monster marker.
void LevelEditor::Awake()
{
    instance = this;
    boardRoot = engine::GameObject::Create("Board");
}

void LevelEditor::OnDestroy()
{
    DestroyGrid();
    if (instance == this) {
        instance = nullptr;
    }
}

// A level already held by PersistenceObject, such as the one Play stored, is shown as it is: the
// number stays empty and OpenLevel activates nothing. Otherwise the remembered number is opened,
// or editorStartLevel when that number is zero or less. Without a PersistenceObject the editor
// shows a blank board.
void LevelEditor::Start()
{
    PersistenceObject* persistence = PersistenceObject::instance;
    std::optional<int> number;
    if (persistence != nullptr && !persistence->level) {
        number = persistence->levelNumber > 0 ? persistence->levelNumber : Constans::editorStartLevel;
    }
    OpenLevel(number);
}

// Replaces whatever is on the board, so edits that were neither saved nor played are lost. An
// empty number means that the active level is shown without loading another.
void LevelEditor::OpenLevel(std::optional<int> number)
{
    // The count of notices is compared after loading: if ActivateLevel reported a missing or
    // unreadable level, the greeting below must not overwrite that message.
    int before = notices;
    if (number) {
        ActivateLevel(*number);
    }
    // Clear has to come first: it resets the controls that ShowControls later sets only in some
    // cases, and drops the old tiles and marker.
    Clear();
    LoadBoard();
    if (notices == before) {
        PersistenceObject* persistence = PersistenceObject::instance;
        std::string name = persistence != nullptr ? persistence->levelName : std::string();
        Notice(fmt::format("Level {}: {} x {} cells. Pick a brush and press cells to paint; {}",
                           persistence != nullptr ? persistence->levelNumber : 0, board.Size(), board.Size(),
                           name.empty() ? "a level from a file can be played, not saved"
                                        : "SAVE writes " + name + ".bytes"));
    }
}

// Cells are stored row by row: in a grid of 8, row 2 and column 3 is index 2 * 8 + 3 = 19. Outside
// the grid the result is null, and after DestroyGrid that holds for every cell.
LETile* LevelEditor::Tile(int r, int c) const
{
    return r >= 0 && c >= 0 && r < gridSize && c < gridSize ? grid[static_cast<size_t>(r * gridSize + c)].get() : nullptr;
}

// Goes through the reference each time instead of keeping the component, so the answer is null
// once no marker is held.
LEMonster* LevelEditor::Monster() const
{
    engine::GameObject* o = monsterObject.Get();
    return o != nullptr ? o->GetComponent<LEMonster>() : nullptr;
}

// True while the fader still covers the screen, and from the moment Play has started the change of
// scene. The handlers that ask it then ignore input, so the board cannot change under a running
// transition.
bool LevelEditor::Covered() const
{
    return leaving || (Fader::instance != nullptr && !Fader::instance->FadedOut());
}

engine::GameObject* LevelEditor::FindTick(const std::string& name) const
{
    return panel != nullptr ? panel->FindDescendant(name, true) : nullptr;
}

// An option of the panel has no flag of its own: its state is whether its tick object is active. A
// tick that is not found counts as off.
bool LevelEditor::IsTickShown(const std::string& name) const
{
    engine::GameObject* tick = FindTick(name);
    return tick != nullptr && tick->ActiveSelf();
}

// Counts and logs each message even when there is no label to show it, because OpenLevel relies on
// the count to learn whether something was reported.
void LevelEditor::Notice(const std::string& text, bool error)
{
    lastNotice = text;
    ++notices;
    if (notice != nullptr) {
        notice->text = text;
        notice->color = error ? engine::Color::FromBytes(200, 40, 40) : engine::Color::FromBytes(38, 50, 72);
    }
    if (error) {
        engine::log::Error("Level editor: {}", text);
    } else {
        engine::log::Info("Level editor: {}", text);
    }
}

// The configured developer folder wins; when it is empty, the Levels folder under the resource
// root is used.
std::string LevelEditor::LevelFolder()
{
    const std::string& folder = Constans::developerLevelFolder();
    return folder.empty() ? (engine::Resources::Root() / "Levels").string() : folder;
}

// Keeps the bare pointer and does not own it, so the layer must outlive its use here. Passing null
// restores the POSIX layer.
void LevelEditor::SetFileLayer(platform::storage::FileLayer* layer) { Files() = layer; }

// The size is reset together with the tiles, since Tile computes its index from it and SyncViews
// sees by it that a new grid is needed.
void LevelEditor::DestroyGrid()
{
    grid.clear();
    gridSize = 0;
}

// There is one highlight object, which is moved under the chosen button, so the previous button
// loses its mark without being told. Placing it last puts it after the button's other children.
// With no button or no selector the old mark stays.
void LevelEditor::Select(engine::GameObject* button)
{
    if (selector == nullptr || button == nullptr) {
        return;
    }
    selector->SetParent(button, false);
    selector->SetAsLastSibling();
    if (auto* rt = selector->GetComponent<engine::RectTransform>()) {
        rt->Stretch();
        rt->sizeDelta = {8, 8};
    }
    selector->SetActive(true);
}

// Returns the editor to its starting state before a level is loaded. The brush number and the
// highlight on CHIP_1 are set together and must agree, because the highlight is what tells the
// user which brush is active.
void LevelEditor::Clear()
{
    DestroyGrid();
    brushId = 1;
    Select(panel != nullptr ? panel->FindDescendant("CHIP_1", true) : nullptr);
    if (objective2toggle != nullptr) {
        objective2toggle->SetIsOn(true);
    }
    if (objective3toggle != nullptr) {
        objective3toggle->SetIsOn(true);
    }
    if (dimensionsUpdateButton != nullptr) {
        dimensionsUpdateButton->interactable = false;
    }
    if (shortFinisherToggle != nullptr) {
        shortFinisherToggle->SetIsOn(false);
    }
    // The marker is hidden before it is destroyed and the reference is emptied, then the model
    // drops its monster as well. If only one side were cleared, the next SyncViews would act on a
    // monster or a marker that has no counterpart.
    if (engine::GameObject* o = monsterObject.Get()) {
        o->SetActive(false);
        engine::Destroy(o);
    }
    monsterObject = engine::Ref<engine::GameObject>();
    board.DestroyMonster();
}

// Copies the active level into the model and from there to the screen, with a blank level of size
// 8 when none is active.
void LevelEditor::LoadBoard()
{
    PersistenceObject* persistence = PersistenceObject::instance;
    LevelDefinition blank(8);
    // Both branches are existing objects, so this binds without a copy; blank must therefore be
    // declared outside the expression and live as long as the reference.
    const LevelDefinition& level = persistence != nullptr && persistence->level ? *persistence->level : blank;
    // Two different values in a row make sure that at least one of them changes the slider,
    // whatever it held before. ShowControls then sets the value of the level.
    for (engine::Slider* slider : {bushPropabilitySlider, mushroomsPropabilitySlider, thiefsPropabilitySlider}) {
        if (slider != nullptr) {
            slider->SetValue(0.01f);
            slider->SetValue(0.99f);
        }
    }
    if (levelNumber != nullptr) {
        levelNumber->SetText(std::to_string(persistence != nullptr ? persistence->levelNumber : 0));
    }
    // The order matters: SyncViews and ShowControls both read the board's size, which is that of
    // the old level until Load has run.
    EditorControls controls = board.Load(level);
    SyncViews();
    ShowControls(controls);
}

// Writes the level's settings into the panel; ReadControls is the reverse way, so a setting added
// to one needs its place in the other.
void LevelEditor::ShowControls(const EditorControls& controls)
{
    for (int n = 1; n <= 6; ++n) {
        if (engine::GameObject* tick = FindTick(fmt::format("AVAILABLE_{}_TICK", n))) {
            // Ticks are numbered from 1 and the array from 0: AVAILABLE_1_TICK shows entry 0 and
            // AVAILABLE_6_TICK entry 5.
            tick->SetActive(controls.availableColours[static_cast<size_t>(n - 1)]);
        }
    }
    // The board is square, so both fields receive the same number.
    for (engine::InputField* field : {dimensionsX, dimensionsY}) {
        if (field != nullptr) {
            field->SetText(std::to_string(board.Size()));
            field->SetBackgroundColor(WithAlphaOf(engine::Color::White(), field));
        }
    }
    if (dimensionsUpdateButton != nullptr) {
        dimensionsUpdateButton->interactable = false;
    }
    if (movesCount != nullptr) {
        movesCount->SetText(std::to_string(controls.moves));
    }
    engine::InputField* counts[3] = {objective1count, objective2count, objective3count};
    engine::Dropdown* dropdowns[3] = {objective1, objective2, objective3};
    for (size_t i = 0; i < 3; ++i) {
        if (counts[i] != nullptr) {
            counts[i]->SetText(std::to_string(controls.objectiveCount[i]));
        }
        if (dropdowns[i] != nullptr) {
            // The dropdown is searched by the id written as text, not by position. An id it does
            // not offer falls back to the first entry, and that entry is what a later save would
            // read.
            int index = dropdowns[i]->IndexOf(std::to_string(controls.objectiveId[i]));
            dropdowns[i]->SetValue(index < 0 ? 0 : index);
        }
    }
    if (objective2toggle != nullptr) {
        objective2toggle->SetIsOn(controls.objective2On);
    }
    if (objective3toggle != nullptr) {
        objective3toggle->SetIsOn(controls.objective3On);
    }
    // Called directly so that the locks on toggle 3 and on the count fields match the values just
    // set.
    ObjectiveToggleChanged();
    ObjectiveDropdownChanged();
    // Only switches on; the off state comes from Clear, which OpenLevel runs beforehand.
    if (shortFinisherToggle != nullptr && controls.shortFinisher) {
        shortFinisherToggle->SetIsOn(true);
    }
    if (stars1count != nullptr) {
        stars1count->SetText(std::to_string(controls.star1));
        stars2count->SetText(std::to_string(controls.star2));
        stars3count->SetText(std::to_string(controls.star3));
    }
    const std::pair<const char*, bool> generators[4] = {{"FRUITS_ENABLED_TICK", controls.generateFruits},
                                                        {"BUSH_ENABLED_TICK", controls.generateBush},
                                                        {"MUSHROOMS_ENABLED_TICK", controls.generateMushrooms},
                                                        {"THIEFS_ENABLED_TICK", controls.generateThiefs}};
    for (const auto& [name, on] : generators) {
        if (engine::GameObject* tick = FindTick(name)) {
            tick->SetActive(on);
        }
    }
    if (bushPropabilitySlider != nullptr) {
        bushPropabilitySlider->SetValue(controls.bushPropability);
        mushroomsPropabilitySlider->SetValue(controls.mushroomsPropability);
        thiefsPropabilitySlider->SetValue(controls.thiefsPropability);
    }
    if (thiefsMaxCount != nullptr) {
        thiefsMaxCount->SetText(std::to_string(controls.thiefsMaxCount));
        thiefsIntervalCount->SetText(std::to_string(controls.thiefsIntervalCount));
    }
}

// Brings the views into line with the model and is cheap enough to call after every edit: a new
// grid is made only when the size differs, and otherwise just the cells whose values changed are
// rebuilt.
void LevelEditor::SyncViews()
{
    boardSize = board.Size();
    tileSize = board.TileSize();
    if (gridSize != boardSize) {
        DestroyGrid();
        gridSize = boardSize;
        for (int r = 0; r < boardSize; ++r) {
            for (int c = 0; c < boardSize; ++c) {
                // A tile receives its place once, on construction, which is why a change of size
                // needs new tiles and not merely new values.
                engine::Vec2 p = board.CellCentre(r, c);
                grid.push_back(std::make_unique<LETile>(p.x, p.y));
            }
        }
    }
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            LETile& tile = *Tile(r, c);
            // Viewed through its base, the tile is compared and assigned by its cell values alone;
            // the rest of its state is left untouched.
            LETileValues& values = tile;
            if (values != board.Cell(r, c)) {
                values = board.Cell(r, c);
                tile.Rebuild();
            }
        }
    }
    // Four cases follow: the monster is gone but its marker remains, there is neither, the monster
    // is new, or it exists and may have moved.
    const std::optional<EditorMonster>& m = board.Monster();
    engine::GameObject* marker = monsterObject.Get();
    if (!m && marker != nullptr) {
        marker->SetActive(false);
        engine::Destroy(marker);
        monsterObject = engine::Ref<engine::GameObject>();
        return;
    }
    if (!m) {
        return;
    }
    engine::Vec2 p = board.MonsterPlace(m->r, m->c);
    if (marker == nullptr) {
        marker = engine::Instantiate(monsterPrefab, {p.x, p.y, -10}, boardRoot.Get());
        if (marker == nullptr) {
            return;
        }
        monsterObject = marker;
        marker->GetTransform().SetLocalScale({tileSize, tileSize, 1});
        // Only a new marker receives all the monster's values. An existing one is told just its
        // cell further down, since edits to the other values start in the marker and reach the
        // model through MonsterEdited.
        if (auto* monster = marker->GetComponent<LEMonster>()) {
            monster->Prepare(m->id, m->r, m->c, m->health, m->moves, m->deathType);
        }
        marker->SetActive(true);
        return;
    }
    marker->GetTransform().SetPosition({p.x, p.y, -10});
    marker->GetTransform().SetLocalScale({tileSize, tileSize, 1});
    if (auto* monster = marker->GetComponent<LEMonster>()) {
        monster->UpdatePosition(m->r, m->c);
    }
}

// The one path from a view back to the model: the marker's values replace the model's monster.
// They are passed by position, so the order in GetParams must match the fields SetMonster expects.
void LevelEditor::MonsterEdited()
{
    if (LEMonster* monster = Monster()) {
        std::array<int, 6> p = monster->GetParams();
        board.SetMonster({p[0], p[1], p[2], p[3], p[4], p[5]});
    }
}

void LevelEditor::Update()
{
    // A press over the panel must not also paint the cell behind it.
    if (!Covered() && engine::Input::GetPointerDown() && !engine::Input::IsPointerOverUI()) {
        // The pressed cells are collected before any is painted, because painting runs SyncViews,
        // which may rebuild tiles, and the search should see one unchanged grid.
        std::vector<std::pair<int, int>> pressed;
        for (int r = 0; r < gridSize; ++r) {
            for (int c = 0; c < gridSize; ++c) {
                if (Tile(r, c)->over()) {
                    pressed.emplace_back(r, c);
                }
            }
        }
        for (auto [r, c] : pressed) {
            PaintTile(r, c);
        }
    }
    // Runs on every frame, also while the screen is covered, since it changes only how the tiles
    // look.
    for (const std::unique_ptr<LETile>& tile : grid) {
        tile->RefreshShading();
    }
}

// The model decides what the brush does to the cell; the views are compared again only when it
// reports a change. A missing queue toggle counts as off.
void LevelEditor::PaintTile(int r, int c)
{
    bool queueMode = addToCreatorQueue != nullptr && addToCreatorQueue->IsOn();
    if (board.Paint(r, c, brushId, queueMode)) {
        SyncViews();
    }
}

// Removing the monster from the model is enough, as SyncViews then finds a marker without a
// monster and destroys it.
void LevelEditor::DestroyMonster()
{
    board.DestroyMonster();
    SyncViews();
}

void LevelEditor::MoveBoard(int direction)
{
    if (Covered()) {
        return;
    }
    board.Move(direction, fullTilesOnBoardMove != nullptr && fullTilesOnBoardMove->IsOn());
    SyncViews();
}

// Both fields go to the model, which has the last word on the size. If it refuses, its reason is
// shown and fields, button and tiles stay as they are.
void LevelEditor::ChangeDimensions()
{
    if (Covered()) {
        return;
    }
    std::string error;
    if (!board.Resize(Number(dimensionsX), Number(dimensionsY), error)) {
        Notice("The board was not resized: " + error, true);
        return;
    }
    for (engine::InputField* field : {dimensionsX, dimensionsY}) {
        if (field != nullptr) {
            field->SetBackgroundColor(WithAlphaOf(engine::Color::White(), field));
        }
    }
    // The button stays locked until JudgeDimension finds a valid number in a field again.
    if (dimensionsUpdateButton != nullptr) {
        dimensionsUpdateButton->interactable = false;
    }
    SyncViews();
}

// A field at or above the limit, or one that holds no whole number, is left alone rather than
// corrected.
void LevelEditor::IncreaseInputField(engine::InputField* input, int max)
{
    if (std::optional<int> n = Number(input); n && *n < max) {
        input->SetText(std::to_string(*n + 1));
    }
}

// With a minimum of 0, as ButtonClicked passes, 1 becomes 0 and 0 stays 0.
void LevelEditor::DecreaseInputField(engine::InputField* input, int min)
{
    if (std::optional<int> n = Number(input); n && *n > min) {
        input->SetText(std::to_string(*n - 1));
    }
}

// Leaves a usable level active even when the wanted one cannot be loaded: number 12 then gets a
// blank board of size 8 named "level12", which SAVE can write as a new file.
void LevelEditor::ActivateLevel(int number)
{
    PersistenceObject* persistence = PersistenceObject::instance;
    if (persistence == nullptr) {
        return;
    }
    if (persistence->SetActiveLevel(number)) {
        return;
    }
    // Without this the previous level would stay active under the new number, and SAVE would write
    // it as this one.
    persistence->level = LevelDefinition(8);
    persistence->levelNumber = number;
    persistence->levelName = "level" + std::to_string(number);
    // Tells a level that was never made, which is normal while building new ones, from one that
    // exists but failed to load, which is reported as an error.
    bool exists = engine::Resources::Exists("Levels/level" + std::to_string(number));
    Notice(fmt::format("Level {} {}: a blank board is open", number,
                       exists ? "cannot be read (the log says why)" : "has no level resource"),
           exists);
}

// One handler serves the whole panel: the name of the button's object decides the action, so
// renaming a button in the scene changes or removes what it does.
void LevelEditor::ButtonClicked(engine::GameObject* button)
{
    if (button == nullptr || Covered()) {
        return;
    }
    EditorBoardModel::ButtonAction action = EditorBoardModel::ForButton(button->Name());
    using Kind = EditorBoardModel::ButtonKind;
    engine::InputField* inputs[] = {objective1count, objective2count, objective3count,
                                    movesCount,      thiefsMaxCount,  thiefsIntervalCount};
    // Finds the field a plus or minus button refers to by the name of its object; the fields are
    // gathered anew on each click.
    auto input = [&](const std::string& name) -> engine::InputField* {
        for (engine::InputField* field : inputs) {
            if (field != nullptr && field->GetGameObject()->Name() == name) {
                return field;
            }
        }
        return nullptr;
    };
    switch (action.kind) {
    case Kind::NOTHING:
        return;
    case Kind::UNKNOWN:
        engine::log::Warning("Level editor: the button '{}' has no action", button->Name());
        return;
    case Kind::BRUSH:
        Select(button);
        brushId = action.brush;
        return;
    // Moves the highlight but keeps brushId, so a later press on the board still paints with the
    // brush chosen before.
    case Kind::SELECT_ONLY:
        Select(button);
        return;
    case Kind::TICK:
        if (engine::GameObject* tick = FindTick(action.target)) {
            tick->SetActive(!tick->ActiveSelf());
        } else {
            engine::log::Warning("Level editor: no tick named '{}'", action.target);
        }
        return;
    case Kind::PLAY:
        Play();
        return;
    case Kind::SAVE:
        SaveBoard(true);
        return;
    case Kind::INCREASE:
        IncreaseInputField(input(action.target), EditorBoardModel::INPUT_MAX);
        return;
    case Kind::DECREASE:
        DecreaseInputField(input(action.target), 0);
        return;
    case Kind::LEVEL: {
        PersistenceObject* persistence = PersistenceObject::instance;
        if (persistence == nullptr) {
            return;
        }
        // An empty result means there is no level to step to, and the current board stays open.
        if (std::optional<int> next = EditorBoardModel::StepLevel(persistence->levelNumber, action.target)) {
            OpenLevel(*next);
        }
        return;
    }
    }
}

// Collects the panel's state, or returns nothing and names in bad the first field without a whole
// number. The caller must pass an empty string, since any text in it makes every read skip its
// field and the result fail.
std::optional<EditorControls> LevelEditor::ReadControls(std::string& bad) const
{
    EditorControls controls;
    auto read = [&](const engine::InputField* field, const char* name, int& into) {
        if (!bad.empty()) {
            return;
        }
        if (std::optional<int> n = Number(field)) {
            into = *n;
        } else {
            bad = name;
        }
    };
    for (int n = 1; n <= 6; ++n) {
        controls.availableColours[static_cast<size_t>(n - 1)] = IsTickShown(fmt::format("AVAILABLE_{}_TICK", n));
    }
    const engine::Dropdown* dropdowns[3] = {objective1, objective2, objective3};
    const engine::InputField* counts[3] = {objective1count, objective2count, objective3count};
    const char* countNames[3] = {"objective 1's count", "objective 2's count", "objective 3's count"};
    for (size_t i = 0; i < 3; ++i) {
        // Without a dropdown, or with a choice that is no number, the objective id is 1. Counts
        // are read even for objectives that are switched off, so a blank count there still makes
        // the reading fail.
        controls.objectiveId[i] = dropdowns[i] != nullptr
                                      ? EditorBoardModel::WholeNumber(dropdowns[i]->SelectedText()).value_or(1)
                                      : 1;
        // A count the board decides is not read.
        if (!EditorBoardModel::IsDerivedObjective(controls.objectiveId[i])) {
            read(counts[i], countNames[i], controls.objectiveCount[i]);
        }
    }
    // A missing toggle counts as on here, while a missing tick or short finisher toggle counts as
    // off.
    controls.objective2On = objective2toggle == nullptr || objective2toggle->IsOn();
    controls.objective3On = objective3toggle == nullptr || objective3toggle->IsOn();
    read(movesCount, "moves", controls.moves);
    read(stars1count, "star 1", controls.star1);
    read(stars2count, "star 2", controls.star2);
    read(stars3count, "star 3", controls.star3);
    read(thiefsMaxCount, "thieves at once", controls.thiefsMaxCount);
    read(thiefsIntervalCount, "thief interval", controls.thiefsIntervalCount);
    controls.shortFinisher = shortFinisherToggle != nullptr && shortFinisherToggle->IsOn();
    controls.generateFruits = IsTickShown("FRUITS_ENABLED_TICK");
    controls.generateBush = IsTickShown("BUSH_ENABLED_TICK");
    controls.generateMushrooms = IsTickShown("MUSHROOMS_ENABLED_TICK");
    controls.generateThiefs = IsTickShown("THIEFS_ENABLED_TICK");
    if (bushPropabilitySlider != nullptr) {
        controls.bushPropability = bushPropabilitySlider->Value();
        controls.mushroomsPropability = mushroomsPropabilitySlider->Value();
        controls.thiefsPropability = thiefsPropabilitySlider->Value();
    }
    if (!bad.empty()) {
        return std::nullopt;
    }
    return controls;
}

// With onDisk false the record only replaces the active level in memory, which is what Play needs;
// with true it goes to the level's file and the active level in memory is not touched. False is
// returned whenever the record did not get there, and a notice has then said why.
bool LevelEditor::SaveBoard(bool onDisk)
{
    PersistenceObject* persistence = PersistenceObject::instance;
    int number = persistence != nullptr ? persistence->levelNumber : 0;
    const char* verb = onDisk ? "saved" : "played";
    std::string bad;
    std::optional<EditorControls> controls = ReadControls(bad);
    if (!controls) {
        Notice(fmt::format("Level {} not {}: {} holds no whole number", number, verb, bad), true);
        return false;
    }
    LevelDefinition record = board.Save(*controls);
    if (!onDisk) {
        if (persistence != nullptr) {
            persistence->level = std::move(record);
        }
        return true;
    }
    std::string name = persistence != nullptr ? persistence->levelName : std::string();
    // The file is named after the level, so one without a name or with a number below 1 has
    // nowhere to go.
    if (name.empty() || number < 1) {
        Notice(fmt::format("Level {} not saved: it is no level of the map", number), true);
        return false;
    }
    std::filesystem::path folder = LevelFolder();
    std::error_code ec;
    // A missing folder is reported and not created.
    if (!std::filesystem::is_directory(folder, ec)) {
        Notice(fmt::format("Level {} not saved: the folder {} does not exist", number, folder.string()), true);
        return false;
    }
    std::filesystem::path path = folder / (name + ".bytes");
    std::filesystem::path backup = platform::storage::SafeFile::BackupPath(path);
    platform::storage::FileLayer& files = FileSystem();
    // Must be asked before saving, because afterwards the path exists either way. The answer
    // decides whether a failed check brings the backup back or just removes the new file.
    bool hadFile = files.Exists(path);
    std::vector<uint8_t> bytes = LevelDefinitionStream::Write(record);
    platform::storage::SafeFile file(files);
    platform::storage::SaveResult saved = file.Save(path, bytes);
    if (!saved) {
        // A failed write may leave its temporary file behind, so it is removed before the failure
        // is reported.
        files.Remove(platform::storage::SafeFile::TemporaryPath(path));
        Notice(fmt::format("Level {} not saved: {}", number, saved.problem.empty() ? "the write failed" : saved.problem),
               true);
        return false;
    }
    // What the game will load must be what is on the screen.
    std::string why;
    std::optional<LevelDefinition> back;
    if (std::optional<std::vector<uint8_t>> content = files.Read(path)) {
        back = LevelDefinitionStream::Read(*content, why);
    } else {
        why = "it cannot be read";
    }
    // Reading succeeds only if the bytes form a level and that level equals the record, so a value
    // the stream loses or alters is caught here and not later in the game.
    if (!back || !(*back == record)) {
        // The previous file comes back.
        if (hadFile) {
            files.Rename(backup, path);
        } else {
            files.Remove(path);
        }
        Notice(fmt::format("Level {} not saved: the file read back {}", number,
                           back ? "differs from the board" : "is no level: " + why),
               true);
        return false;
    }
    std::string warning;
    // Comes after the write, so a level that breaks the game's rules is still kept on disk and
    // only draws a warning; unfinished work can be saved this way, whereas Play refuses it.
    if (!LevelManager::Validate(record, why)) {
        warning = "; the game will refuse it: " + why;
    }
    Notice(fmt::format("Level {} saved to {}{}", number, path.string(), warning), !warning.empty());
    return true;
}

// Validates before SaveBoard stores the record, so a level the game would refuse does not replace
// the active one.
void LevelEditor::Play()
{
    if (Covered()) {
        return;
    }
    PersistenceObject* persistence = PersistenceObject::instance;
    int number = persistence != nullptr ? persistence->levelNumber : 0;
    std::string bad;
    std::optional<EditorControls> controls = ReadControls(bad);
    if (!controls) {
        Notice(fmt::format("Level {} not played: {} holds no whole number", number, bad), true);
        return;
    }
    LevelDefinition record = board.Save(*controls);
    std::string why;
    if (!LevelManager::Validate(record, why)) {
        Notice(fmt::format("Level {} not played: {}", number, why), true);
        return;
    }
    SaveBoard(false);
    // The editor is locked only when the fader accepts the change of scene; otherwise it stays
    // usable.
    if (Fader::instance != nullptr && Fader::instance->LoadScene("CoreGame")) {
        leaving = true;
    }
}

// Raises zero and negative entries to 1, then colours each field by whether the limits strictly
// rise. With 100, 300 and 200 the second is fine, but the third turns red because 300 is not below
// 200. If the first holds no number, all three are red. The colour is only a hint and blocks
// nothing here.
void LevelEditor::StarsInputChanged()
{
    if (stars1count == nullptr || stars2count == nullptr || stars3count == nullptr) {
        return;
    }
    for (engine::InputField* field : {stars1count, stars2count, stars3count}) {
        if (std::optional<int> n = Number(field); n && *n <= 0) {
            field->SetText("1");
        }
    }
    std::optional<int> s1 = Number(stars1count);
    std::optional<int> s2 = Number(stars2count);
    std::optional<int> s3 = Number(stars3count);
    stars1count->SetBackgroundColor(s1 ? STAR_OK : STAR_BAD);
    stars2count->SetBackgroundColor(s1 && s2 && *s1 < *s2 ? STAR_OK : STAR_BAD);
    stars3count->SetBackgroundColor(s1 && s2 && s3 && *s1 < *s3 && *s2 < *s3 ? STAR_OK : STAR_BAD);
}

// The third objective depends on the second: switching the second off also switches the third off
// and locks it. Switching the second on again unlocks the third but does not turn it on.
void LevelEditor::ObjectiveToggleChanged()
{
    if (objective2toggle == nullptr || objective3toggle == nullptr) {
        return;
    }
    objective3toggle->interactable = objective2toggle->IsOn();
    if (!objective2toggle->IsOn()) {
        objective3toggle->SetIsOn(false);
    }
}

// Locks the count of an objective whose number comes from the board itself, by the same test with
// which ReadControls skips that count. A choice that is no number leaves its count open.
void LevelEditor::ObjectiveDropdownChanged()
{
    engine::Dropdown* dropdowns[3] = {objective1, objective2, objective3};
    engine::InputField* counts[3] = {objective1count, objective2count, objective3count};
    for (size_t i = 0; i < 3; ++i) {
        if (dropdowns[i] != nullptr && counts[i] != nullptr) {
            std::optional<int> id = EditorBoardModel::WholeNumber(dropdowns[i]->SelectedText());
            counts[i]->interactable = !id || !EditorBoardModel::IsDerivedObjective(*id);
        }
    }
}

namespace {

// Gives feedback while typing: green and an unlocked button for a size in range, red and a locked
// one otherwise, with -1 standing for text that is no number. Each call judges one field, so the
// button follows the field edited last, and whether the two fit together is settled by Resize.
void JudgeDimension(engine::InputField* field, engine::Button* update)
{
    if (field == nullptr) {
        return;
    }
    int n = EditorBoardModel::WholeNumber(field->Text()).value_or(-1);
    bool valid = n >= EditorBoardModel::MIN_DIMENSION && n <= EditorBoardModel::MAX_DIMENSION;
    if (update != nullptr) {
        update->interactable = valid;
    }
    field->SetBackgroundColor(WithAlphaOf(valid ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1), field));
}

} // namespace

void LevelEditor::DimensionsXInputChanged() { JudgeDimension(dimensionsX, dimensionsUpdateButton); }

void LevelEditor::DimensionsYInputChanged() { JudgeDimension(dimensionsY, dimensionsUpdateButton); }

// The three slider handlers only refresh the label beside their slider; the value itself is taken
// from the slider when ReadControls runs.
void LevelEditor::BushPropabilitySliderChanged()
{
    if (bushPropabilityText != nullptr && bushPropabilitySlider != nullptr) {
        bushPropabilityText->text = Percent(bushPropabilitySlider->Value());
    }
}

void LevelEditor::MushroomsPropabilitySliderChanged()
{
    if (mushroomsPropabilityText != nullptr && mushroomsPropabilitySlider != nullptr) {
        mushroomsPropabilityText->text = Percent(mushroomsPropabilitySlider->Value());
    }
}

void LevelEditor::ThiefsPropabilitySliderChanged()
{
    if (thiefsPropabilityText != nullptr && thiefsPropabilitySlider != nullptr) {
        thiefsPropabilityText->text = Percent(thiefsPropabilitySlider->Value());
    }
}
