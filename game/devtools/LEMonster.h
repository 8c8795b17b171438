#pragma once
// LEMonster: the level editor's board monster marker: its kind, block, health, moves between attacks
// and death behaviour, with its picture, labels and the small buttons that change them.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace engine

class LEMonster : public engine::Component {
public:
    // The template of the marker, registered by Register.
    static constexpr const char* TEMPLATE = "LevelEditor/Monster";
    static void Register();

    engine::SpriteRenderer* normalSprite = nullptr;
    engine::TextLabel* hpText = nullptr;
    engine::TextLabel* counterText = nullptr;
    std::vector<std::string> monsterSprites;
    engine::GameObject* deathTypePanel = nullptr;
    engine::GameObject* deathTypeButton = nullptr;
    std::array<engine::GameObject*, 4> deathTypeToggle{};

    int id = 3;
    int r = 0;
    int c = 0;
    int health = 15;
    int moves = 5;
    int deathType = 0;

    std::string TypeName() const override { return "LEMonster"; }

    void Prepare(int id, int r, int c);
    void Prepare(int id, int r, int c, int health, int moves, int deathType);
    std::array<int, 6> GetParams() const { return {id, r, c, health, moves, deathType}; }
    void UpdatePosition(int r, int c);

    void IncrementHealth();
    void DecrementHealth();
    void IncrementMoves();
    void DecrementMoves();
    void DeathTypeClicked();
    void ChangeDeathType(int type);
    void Remove();

protected:
    void Awake() override;

private:
    void ShowValues();
    void Edited();
};
