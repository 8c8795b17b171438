#pragma once
// PowerupButton: one of the five power-up buttons of a layout: the tool's picture and count, locked
// until its introduction level is reached; a tap selects it for the board.

#include <functional>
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
    // The press's progress toward the held size and its target; the size at rest.
    float per = 0.0f;
    float dPer = 0.0f;
    float defaultScale = 1.0f;
    // Set by the scene: whether a tutorial tip shows, what a selection tells the level, and the buy
    // offer for a power-up none of which is owned.
    std::function<bool()> anyTipActive;
    std::function<void()> onSelected;
    std::function<void(int)> openBuyWindow;

    // After the board and the controller (a selection made by this frame's release is still seen by
    // the board in this frame) and before the button's hold rule recomputes its flags.
    static constexpr int EXECUTION_ORDER = 19;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    static std::string PictureFor(int id);
    // Whether the power-up's introduction level is passed in the profile.
    static bool IntroductionPassed(int id);
    // The lock rule when a button wakes: open once its introduction level is passed, or while that
    // very level is played. An id outside 1..5 stays locked (with a warning).
    static bool IsUnlockedOn(int id, int levelBeingPlayed);
    static bool IsUnlocked(int id);

    void Set(int powerups);
    // Unlocks a locked button whose introduction level has since been passed, with a count of 0; a
    // button is never locked again during the level.
    void Refresh();
    // Selects the power-up for the board; with none owned the buy offer opens instead.
    void Select();
    void Deselect();
    bool IsSelected() const { return unlocked && selected; }
    void DeselectIfSelected();
    void StartReminderAnimation() { reminder = true; reminderTime = 0.0f; }
    void StopReminderAnimation();
    bool Selected() const { return selected && IsEnabled(); }
    std::string TypeName() const override { return "PowerupButton"; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show();
    bool reminder = false;
    float reminderTime = 0.0f;
};
