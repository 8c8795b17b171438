#pragma once
// PowerupButton: one of the five power-up buttons of a layout: the tool's picture with a count badge
// (or a "+" badge when none is owned), greyed with a lock until its introduction level is reached;
// a tap selects it for the board and sparkles show while it is selected. The reminder
// ("PowerupReminder") wobbles it with particles until stopped.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace engine

// Responsibility: shows one power-up's count and lock and keeps its selection.
class PowerupButton : public engine::Component {
public:
    // 1 hammer, 2 shuffler, 3 infuse, 4 cloner, 5 rainbow.
    int id = 1;
    static constexpr const char* REMINDER_CLIP = "PowerupReminder";
    // The count label's object, the count and "+" badges, the sparkles while selected, the open and
    // the locked look, and the reminder with its particles.
    engine::GameObject* textGO = nullptr;
    engine::GameObject* counterBg = nullptr;
    engine::GameObject* counterPlusBg = nullptr;
    engine::GameObject* particleSystemGO = nullptr;
    engine::GameObject* normalGO = nullptr;
    engine::GameObject* lockGO = nullptr;
    engine::AnimationPlayer* reminderAnimation = nullptr;
    engine::GameObject* reminderParticles = nullptr;
    engine::TextLabel* counterText = nullptr;
    engine::SpriteRenderer* back = nullptr;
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
    // Builds the looks, badges, particles and the reminder clip on `o` (before it is enabled); `size`
    // is the button's diameter.
    static PowerupButton* Build(engine::GameObject* o, int id, float size);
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
    void StartReminderAnimation();
    // Only while the reminder plays: back to the rest pose, particles hidden.
    void StopReminderAnimation();
    bool Selected() const { return selected && IsEnabled(); }
    std::string TypeName() const override { return "PowerupButton"; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show();
};
