#pragma once
// LevelCard, LLTile, LLMonster: one level's card in the developers' level list and its miniature.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/foundation/LevelDefinition.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class TextLabel;
}

// Responsibility: one miniature cell: its layers as pictures under the card's board, built once.
class LLTile {
public:
    LLTile(int x, int y, float tileSize, engine::GameObject* parent);
    void Build();

    bool enabled = false, creator = false, fruitsCatcher = false, grass = false, monsterTile = false, greenTile = false;
    int chipId = 0, gooLevel = 0, boxLevel = 0, chainLevel = 0, stoneLevel = 0;
    std::vector<int> creatorQueue;

private:
    engine::GameObject* gameObject = nullptr;
    engine::GameObject* parent = nullptr;
    int x = 0, y = 0;
    float tileSize = 0;
    bool updated = false;
};

// Responsibility: the miniature monster with its health, moves and what its death leaves.
class LLMonster : public engine::Component {
public:
    static std::string DeathTypeText(int deathType);
    void Build(int id, int health, int moves, int deathType);

    engine::Image* normalSprite = nullptr;
    engine::TextLabel* hpText = nullptr;
    engine::TextLabel* counterText = nullptr;
    engine::TextLabel* deathType = nullptr;
    std::string TypeName() const override { return "LLMonster"; }
};

// Responsibility: shows one level (number, miniature, objectives, moves, generated pieces), zooms
// the miniature while pressed and offers the clipboard buttons its place allows.
class LevelCard : public engine::Component {
public:
    // Card size in list units (a unit is UNIT canvas pixels).
    static constexpr float UNIT = 100.0f;
    static constexpr float WIDTH = 3.0f;
    static constexpr float HEIGHT = 4.3f;

    // The objective picture of an objective id by the ncSprites table: 0 points, 1 to 7 the colours,
    // 8 gold, 9 fruits, 10 flowers, 11 mushrooms, 12 grass, 13 green tiles; -1 for the monster (its
    // own picture), -2 for an empty slot, -3 for any other id (the template's icon).
    static int ObjectiveSpriteIndex(int id);
    static const std::array<std::string, 14>& NcSprites();
    // Local x of the shown objective holders: two at -0.95 and 0.95, one at 0, three as built.
    static std::vector<float> HolderPlaces(int shown);

    // Builds a card object (inactive miniature) under the list's container.
    static LevelCard* Create(engine::GameObject* parent);
    // Reads the level and fills the header, objectives, moves and generated pieces; the miniature
    // waits for BuildMiniature. A missing level's card says so.
    void Set(int levelId);
    void BuildMiniature();
    bool MiniatureBuilt() const { return miniatureBuilt; }
    bool Missing() const { return !level.has_value(); }
    int LevelId() const { return levelId; }

    void PinToClipboard();
    void PinToHand();
    void PinHandCardToList();
    void CancelHand();

    engine::RectTransform* rect = nullptr;
    engine::GameObject* boardContainer = nullptr;
    engine::TextLabel* headerText = nullptr;
    engine::GameObject* addToClipboardButton = nullptr;
    engine::GameObject* addToHandButton = nullptr;
    engine::GameObject* addToListButton = nullptr;
    engine::GameObject* cancelHandButton = nullptr;
    std::array<engine::Image*, 3> objectivesIcons{};
    std::array<engine::TextLabel*, 3> objectivesCounters{};
    std::array<engine::GameObject*, 10> availableChips{};
    engine::GameObject* availableChipsRow = nullptr;
    engine::TextLabel* moves = nullptr;
    float Per() const { return per; }

    std::string TypeName() const override { return "LevelCard"; }

protected:
    void Update() override;

private:
    int levelId = 0;
    bool over = false;
    float per = 0.0f;
    float dPer = 0.0f;
    bool miniatureBuilt = false;
    std::optional<LevelDefinition> level;
    std::vector<std::unique_ptr<LLTile>> tiles;
};
