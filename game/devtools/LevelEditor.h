#pragma once
// LevelEditor: the controller of the developer scene "LevelEditor", where one level is painted cell
// by cell, given its objectives, moves, stars, generators, thieves and monster, then saved as a level
// resource or played at once. The board's rules are EditorBoardModel's; this component keeps the
// cells' views, the monster marker and the controls in step with it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/devtools/EditorBoardModel.h"
#include "game/foundation/Array2D.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Slider;
class TextLabel;
class Toggle;
} // namespace engine

namespace platform::storage {
class FileLayer;
}

class LEMonster;
class LETile;

// Responsibility: the level editor scene's controller.
class LevelEditor : public engine::Component {
public:
    static constexpr const char* SCENE_NAME = "LevelEditor";
    static constexpr int MAX_LEVEL = EditorBoardModel::MAX_LEVEL;

    // Set while the scene's controller lives.
    static LevelEditor* instance;

    // Registers the scene and its templates.
    static void Register();

    // View templates by name (see LETile), arrays by colour or level.
    std::vector<std::string> chipPrefabs, horizontalPrefabs, verticalPrefabs, blockPrefabs, mushroomsPrefabs;
    std::string rainbowPrefab, fruitsPrefab, coinPrefab;
    std::vector<std::string> bushPrefab;
    std::string randomChipPrefab, tilePrefab;
    std::vector<std::string> gooPrefab, boxPrefab, stonePrefab, chainPrefab;
    std::vector<std::string> jellyBlobYellowPrefab, jellyBlobOrangePrefab, jellyBlobRedPrefab, jellyBlobVoiletPrefab,
        jellyBlobBluePrefab, jellyBlobGreenPrefab;
    std::string greenTilePrefab, grassPrefab, chipCreatorPrefab, fruitsCatcherPrefab, monsterPrefab, monsterTilePrefab;
    std::vector<std::string> thiefPrefabs;
    // Shown for a value no table knows.
    std::string unknownPrefab;

    engine::GameObject* selector = nullptr;
    engine::Dropdown* objective1 = nullptr;
    engine::Dropdown* objective2 = nullptr;
    engine::Dropdown* objective3 = nullptr;
    engine::InputField* objective1count = nullptr;
    engine::InputField* objective2count = nullptr;
    engine::InputField* objective3count = nullptr;
    engine::InputField* movesCount = nullptr;
    engine::InputField* dimensionsX = nullptr;
    engine::InputField* dimensionsY = nullptr;
    engine::InputField* levelNumber = nullptr;
    engine::InputField* thiefsMaxCount = nullptr;
    engine::InputField* thiefsIntervalCount = nullptr;
    engine::InputField* stars1count = nullptr;
    engine::InputField* stars2count = nullptr;
    engine::InputField* stars3count = nullptr;
    engine::Button* dimensionsUpdateButton = nullptr;
    engine::Toggle* objective1toggle = nullptr;
    engine::Toggle* objective2toggle = nullptr;
    engine::Toggle* objective3toggle = nullptr;
    engine::Toggle* addToCreatorQueue = nullptr;
    engine::Toggle* fullTilesOnBoardMove = nullptr;
    engine::Toggle* shortFinisherToggle = nullptr;
    engine::Slider* bushPropabilitySlider = nullptr;
    engine::TextLabel* bushPropabilityText = nullptr;
    engine::Slider* mushroomsPropabilitySlider = nullptr;
    engine::TextLabel* mushroomsPropabilityText = nullptr;
    engine::Slider* thiefsPropabilitySlider = nullptr;
    engine::TextLabel* thiefsPropabilityText = nullptr;
    // The strip at the bottom that says what happened.
    engine::TextLabel* notice = nullptr;
    // Where ticks and buttons are looked up by name.
    engine::GameObject* panel = nullptr;

    float tileSize = 1.0f;
    int boardSize = 8;
    int brushId = 1;
    float offsetX = EditorBoardModel::OFFSET_X;
    float offsetY = EditorBoardModel::OFFSET_Y;

    ~LevelEditor() override;

    std::string TypeName() const override { return "LevelEditor"; }
    int ExecutionOrder() const override { return 10; }

    const EditorBoardModel& Board() const { return board; }
    LETile* Tile(int r, int c) const;
    LEMonster* Monster() const;
    // The editor's scene root of views (cells, layers, marker).
    engine::GameObject* BoardRoot() const { return boardRoot.Get(); }

    void Clear();
    void LoadBoard();
    void PaintTile(int r, int c);
    void DestroyMonster();
    void MoveBoard(int direction);
    void ChangeDimensions();
    void ButtonClicked(engine::GameObject* button);
    void IncreaseInputField(engine::InputField* input, int max);
    void DecreaseInputField(engine::InputField* input, int min);
    // Builds the record of the screen; to disk, or as the active level. False when it was refused.
    bool SaveBoard(bool onDisk);

    void StarsInputChanged();
    void ObjectiveToggleChanged();
    void ObjectiveDropdownChanged();
    void DimensionsXInputChanged();
    void DimensionsYInputChanged();
    void BushPropabilitySliderChanged();
    void MushroomsPropabilitySliderChanged();
    void ThiefsPropabilitySliderChanged();

    // The marker changed the monster's own values.
    void MonsterEdited();
    // Writes a line in the notice strip (and the log).
    void Notice(const std::string& text, bool error = false);
    const std::string& LastNotice() const { return lastNotice; }
    // The folder SAVE writes to.
    static std::string LevelFolder();
    // The files SAVE goes through (tests); null: the real file system.
    static void SetFileLayer(platform::storage::FileLayer* layer);
    // A tick image found by name, hidden ones included.
    engine::GameObject* FindTick(const std::string& name) const;
    bool IsTickShown(const std::string& name) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Rebuilds the views of cells whose values differ from the model's, and the marker.
    void SyncViews();
    void DestroyGrid();
    void Select(engine::GameObject* button);
    // The numbers of the controls; none with the name of the first input that holds no whole number.
    std::optional<EditorControls> ReadControls(std::string& bad) const;
    void ShowControls(const EditorControls& controls);
    // Makes the level active; a number without a playable resource opens blank.
    void ActivateLevel(int number);
    // Activates the level (when given), clears the editor and loads the active level, saying so.
    void OpenLevel(std::optional<int> number);
    bool Covered() const;
    void Play();

    EditorBoardModel board;
    // Row by row, gridSize x gridSize.
    std::vector<std::unique_ptr<LETile>> grid;
    int gridSize = 0;
    engine::Ref<engine::GameObject> boardRoot;
    engine::Ref<engine::GameObject> monsterObject;
    std::string lastNotice;
    int notices = 0;
    bool leaving = false;
};
