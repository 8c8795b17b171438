#pragma once
// EditorBoardModel: the level editor's board without its views: every cell's values, the brushes and
// how each paints, the monster's block, moving and resizing the board, the geometry of the cells,
// the meaning of the editor's button names, and the mapping between the board with the editor's
// controls and a LevelDefinition (with the objective counts the board decides).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/devtools/LETileValues.h"
#include "game/foundation/Array2D.h"
#include "game/foundation/LevelDefinition.h"

// The board monster as the editor holds it, in the order of LevelDefinition::monsterParams.
struct EditorMonster {
    int id = 3; // MONSTER_TYPE, a snowman on a fresh marker
    int r = 0;
    int c = 0;
    int health = 15;
    int moves = 5;
    int deathType = 0;

    std::array<int, 6> Params() const { return {id, r, c, health, moves, deathType}; }
    friend bool operator==(const EditorMonster&, const EditorMonster&) = default;
};

// What the editor's controls beside the board hold, as numbers.
struct EditorControls {
    std::array<bool, 6> availableColours{}; // the ticks "AVAILABLE_1_TICK" .. "AVAILABLE_6_TICK"
    std::array<int, 3> objectiveId{1, 1, 1}; // the selected drop-down options
    std::array<int, 3> objectiveCount{};
    bool objective2On = true;
    bool objective3On = true;
    int moves = 0;
    int star1 = 1;
    int star2 = 1;
    int star3 = 1;
    bool shortFinisher = false;
    bool generateFruits = false;
    bool generateBush = false;
    bool generateMushrooms = false;
    bool generateThiefs = false;
    float bushPropability = 0;
    float mushroomsPropability = 0;
    float thiefsPropability = 0;
    int thiefsMaxCount = 0;
    int thiefsIntervalCount = 0;

    friend bool operator==(const EditorControls&, const EditorControls&) = default;
};

// Responsibility: the editor's board rules and its record mapping, free of any scene object.
class EditorBoardModel {
public:
    static constexpr int MAX_LEVEL = 840;
    static constexpr int MIN_DIMENSION = 8;
    static constexpr int MAX_DIMENSION = 16;
    static constexpr int INPUT_MAX = 99;
    static constexpr float OFFSET_X = 1.9f;
    static constexpr float OFFSET_Y = 0.3f;

    // Brushes beyond the piece codes.
    static constexpr int ERASER = -2;
    static constexpr int GOLD = 1001;
    static constexpr int CAGE = 1002;
    static constexpr int ICE = 1003;
    static constexpr int CREATOR = 1004;
    static constexpr int CELL = 1005;
    static constexpr int FRUITS_CATCHER = 1006;
    static constexpr int STONE = 1007;
    static constexpr int GRASS = 1008;
    static constexpr int GREEN_TILE = 1009;
    static constexpr int JELLY = 1010; // + colour 1..6
    static constexpr int MONSTER = 2000; // + MONSTER_TYPE 1..9

    // The objective drop-downs' options, in order (the first is the fallback).
    static const std::vector<int>& ObjectiveOptions();
    // Objectives whose count the board decides.
    static bool IsDerivedObjective(int id);

    explicit EditorBoardModel(int size = MIN_DIMENSION);

    int Size() const { return size; }
    float TileSize() const { return TileSizeFor(size); }
    static float TileSizeFor(int size) { return 1.0f - 0.055f * static_cast<float>(size - 8); }
    // The scene position of a cell's centre.
    engine::Vec2 CellCentre(int r, int c) const;
    // Where the monster marker of the block at (r, c) stands.
    engine::Vec2 MonsterPlace(int r, int c) const;
    bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < size && c < size; }

    LETileValues& Cell(int r, int c) { return cells(r, c); }
    const LETileValues& Cell(int r, int c) const { return cells(r, c); }
    const std::optional<EditorMonster>& Monster() const { return monster; }
    // The monster's own values (health, moves, death type) as its marker changes them.
    void SetMonster(const EditorMonster& values);

    // The board and monster of a record; the controls as the editor's inputs then show them.
    EditorControls Load(const LevelDefinition& level);
    // The record of the board with the controls.
    LevelDefinition Save(const EditorControls& controls) const;
    // Opening a level in the editor and saving it unchanged: the name of the first member that would
    // differ from the level, or empty when the editor gives the level back as it is.
    static std::string RoundTrip(const LevelDefinition& level);

    // The brush on one cell; false when nothing changed.
    bool Paint(int r, int c, int brush, bool queueMode);
    // No monster and no monster cells.
    void DestroyMonster();
    // The board one cell left (0), right (1), up (2) or down (3); new cells hold a random piece
    // with `fullTiles`, else are off.
    void Move(int direction, bool fullTiles);
    // The board resized to max(rows, columns) a side, the rows and columns beyond the ones in use
    // switched off. Both must be MIN_DIMENSION..MAX_DIMENSION; otherwise nothing changes, false.
    bool Resize(std::optional<int> rows, std::optional<int> columns, std::string& error);

    // A whole number in the text (an optional sign, digits only, within the int range), or none.
    static std::optional<int> WholeNumber(std::string_view text);
    // The level a navigation button goes to from `current`, or none when it does nothing.
    static std::optional<int> StepLevel(int current, std::string_view button);

    // What a button name asks for, by the editor's name table (first match wins).
    enum class ButtonKind { NOTHING, BRUSH, SELECT_ONLY, TICK, PLAY, SAVE, INCREASE, DECREASE, LEVEL, UNKNOWN };
    struct ButtonAction {
        ButtonKind kind = ButtonKind::UNKNOWN;
        int brush = 0;      // BRUSH
        std::string target; // TICK: the tick's name; INCREASE, DECREASE: the input's name
    };
    static ButtonAction ForButton(std::string_view name);

private:
    void PlaceMonster(int r, int c, int type);
    // The monster's block after a move or resize: the first monster cell in reading order.
    void FollowMonsterCells(bool monsterCellLost);

    int size;
    Array2D<LETileValues> cells;
    std::optional<EditorMonster> monster;
};
