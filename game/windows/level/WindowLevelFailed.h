#pragma once
// WindowLevelFailed: the last window of a lost level: the lives as five hearts with the countdown to
// the next one (or the unlimited set with its own), try again, try again with a moves booster earned
// by a rewarded video, and close to the map.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/ActionBlocker.h"
#include "game/foundation/Closeable.h"
#include "game/windows/RewardedVideo.h"
#include "game/windows/WindowBase.h"

namespace engine {
class AnimationPlayer;
class GameObject;
class TextLabel;
} // namespace engine

// Responsibility: what a player who lost a level may do next, and the lives they have for it.
class WindowLevelFailed : public WindowBase, public Closeable, public ActionBlocker {
public:
    static constexpr const char* PLACEMENT = "Retry_Plus3Moves";
    static constexpr const char* HEART_CLIP = "heartPop";
    static constexpr int REFILL_SECONDS = 900;

    static WindowLevelFailed* Build(engine::GameObject* canvas);

    std::vector<engine::Ref<engine::GameObject>> normalModeObjects, unlimitedModeObjects;
    std::array<engine::Ref<engine::GameObject>, 5> lives, livesTextGO;
    engine::Ref<engine::GameObject> getLivesWindow, startLevelWindow;
    engine::Ref<engine::GameObject> infinityText;
    engine::Ref<engine::GameObject> tryAgainButtonAlone, tryAgainButtonBooster, tryAgainButton;

    void PrepareButtons();
    void Refresh(bool animate);
    void TryAgainClicked();
    void TryAgainBoosterClicked();
    // Loads the map once per opening.
    void CloseClicked();
    void Close() override;
    bool Block() override { return video.Block(); }

    // "mm:ss" of a refill clock `elapsed` seconds old, between 15:00 and 00:00.
    static std::string NormalTime(long long elapsed);
    // Total hours (not cut at a day), minutes and seconds of the unlimited time left.
    static std::string InfinityTime(double secondsLeft);

    int LivesCount() const { return livesCount; }
    bool Infinity() const { return infinity; }
    const RewardedVideo& Video() const { return video; }
    std::string TypeName() const override { return "WindowLevelFailed"; }

protected:
    void Awake() override;
    void OnOpening() override;
    void OnClosing() override { video.Unsubscribe(); }
    void WindowUpdate() override;

private:
    void UpdateTimeNormal();
    void UpdateTimeInfinity();
    void TryAgainWithBoosterAction();
    static int Stars();
    static int ActiveLevel();
    void OpenRetry(bool withBooster);

    RewardedVideo video{PLACEMENT};
    std::array<engine::AnimationPlayer*, 5> livesAnimation{};
    std::array<engine::TextLabel*, 5> livesText{};
    engine::TextLabel* activeText = nullptr;
    int livesCount = -1;
    long long timeToNextLife = -1;
    bool infinity = false;
    bool leaving = false;
};
