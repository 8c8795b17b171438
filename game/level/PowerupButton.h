#pragma once
// PowerupButton: one of the five power-up buttons of a layout: the tool's picture and count, locked
// until its introduction level is reached; a tap selects it for the board.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: shows one power-up's count and lock and keeps its selection.
class PowerupButton : public engine::Component {
public:
    // 1 hammer, 2 shuffler, 3 infuse, 4 cloner, 5 rainbow.
    int id = 1;
    engine::TextLabel* icon = nullptr;
    engine::TextLabel* countLabel = nullptr;
    engine::SpriteRenderer* back = nullptr;
    engine::SpriteRenderer* badge = nullptr;
    int count = 0;
    bool unlocked = false;
    bool selected = false;

    static std::string PictureFor(int id);
    // Whether the power-up is introduced by now (its level reached).
    static bool IsUnlocked(int id);

    void Set(int powerups);
    void Refresh();
    // A tap: selects or deselects when owned; with none owned the buy offer would open.
    void Select();
    void DeselectIfSelected();
    void StartReminderAnimation() { reminder = true; reminderTime = 0.0f; }
    void StopReminderAnimation();
    bool Selected() const { return selected && IsEnabled(); }
    std::string TypeName() const override { return "PowerupButton"; }

protected:
    void Awake() override { Refresh(); }
    void Update() override;

private:
    void Show();
    bool reminder = false;
    float reminderTime = 0.0f;
};
