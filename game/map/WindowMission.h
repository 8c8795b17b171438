#pragma once
// WindowMission: the running mission: its title, picture, what it asks, a bar with the three
// thresholds (ticked once reached), each threshold's rewards and the time left. Opened from the
// mission button it shows all three reward rows and a close button; opened as a mission starts it
// shows one row at a time in turn and a Play button (which closes it).

#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "game/foundation/Closeable.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
} // namespace engine

// Responsibility: shows the running mission on the map.
class WindowMission : public WindowBase, public Closeable {
public:
    static WindowMission* Build(engine::GameObject* canvas);

    // The illustration of a mission type: splash, character, decor (-1 none), description label.
    struct Illustration {
        int splash, character, decor, description;
    };
    static Illustration IllustrationOf(int type);

    engine::Ref<engine::GameObject> closeButton, playButton, timer, progressBar, actualValueText, headerText, indicator;
    std::array<engine::Ref<engine::GameObject>, 2> descriptionText;
    std::array<engine::Ref<engine::GameObject>, 4> splashes;
    std::array<engine::Ref<engine::GameObject>, 6> characters;
    std::array<engine::Ref<engine::GameObject>, 8> decors;
    std::array<engine::Ref<engine::GameObject>, 3> presents, numbers, rewardsContents, checkmarks, rewardsGroup;
    std::array<engine::Ref<engine::GameObject>, 9> icons;
    bool fromMissionButton = false;

    void Prepare();
    void PrepareRewardsContents();
    void UpdateTimer();
    void UpdateRewardsFade();
    void CloseClicked();
    void Close() override { WindowBase::Close(); }

    int VisibleRewardsGroup() const { return visibleRewardsGroup; }
    float GroupAlpha(int group) const;
    std::string TypeName() const override { return "WindowMission"; }

protected:
    void OnOpening() override { Prepare(); }
    void WindowUpdate() override;

private:
    int spTime = -1;
    std::array<float, 3> per{};
    int visibleRewardsGroup = 0;
    int fadeSpeed = 1500;
};

// Responsibility: the map's mission button with the time left; it hides once the mission ends.
class MissionButton : public engine::Component {
public:
    static MissionButton* Build(engine::GameObject* parent, std::function<void()> onClick);
    // Makes a HUD button the mission button: its timer below it, shown only while a mission runs.
    static MissionButton* Attach(engine::GameObject* button);

    engine::Ref<engine::GameObject> timer;

    void UpdateTimer();
    std::string TypeName() const override { return "MissionButton"; }

protected:
    void Start() override;
    void Update() override;

private:
    int spTime = -1;
};
