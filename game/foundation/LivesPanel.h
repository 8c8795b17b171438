#pragma once
// LivesPanel: the lives counter of the map: the number of lives, the countdown to the next life,
// "FULL", or the infinity sign with the time left while unlimited lives last.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/clock/TimeSpan.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: shows the player's lives and the refill countdown.
class LivesPanel : public engine::Component {
public:
    // A lives counter (heart, number, countdown, add button) under a UI parent.
    static LivesPanel* Build(engine::GameObject* parent);

    engine::TextLabel* counter = nullptr;
    engine::TextLabel* timer = nullptr;
    engine::Ref<engine::GameObject> infinityImage;
    engine::Ref<engine::GameObject> outOflivesWindow;

    int livesCount = -1;
    bool infinity = false;
    int timeToNextLife = 0;

    // "07:05": minutes and seconds left of the refill after `elapsed` whole seconds of it.
    static std::string RefillCountdown(int64_t elapsed);
    // "30:00:00": the unlimited time left in total hours, minutes and seconds.
    static std::string UnlimitedCountdown(platform::TimeSpan left);

    // The add button: opens the out-of-lives window when no life is left.
    void AddClicked();

    std::string TypeName() const override { return "LivesPanel"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    void NormalCountdown();
    void InfinityCountdown();
};
