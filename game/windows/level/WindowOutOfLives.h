#pragma once
// The out-of-lives and extra-life windows: five lives for coins, or one life for a rewarded video,
// and out of the way as soon as a life is there. WindowOutOfLives hands back to the level-failed
// window in the level; the map's two simply close.

#include "engine/core/Ref.h"
#include "game/foundation/ActionBlocker.h"
#include "game/foundation/Closeable.h"
#include "game/windows/RewardedVideo.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class TextLabel;
} // namespace engine

// Buying lives, shared by the level's and the map's out-of-lives windows.
class LivesPurchase {
public:
    // Coins short: the shop with `window` as back window (false). Else 90 coins for five lives,
    // saved, queued, the interstitial pause restarted, reported (true).
    static bool Buy(engine::GameObject* window, engine::GameObject* shopWindow, int price, int level,
                    const char* scene);
    // A life for a watched video; the refill clock restarts, as the lives counter then expects.
    static void GrantVideoLife();
    // Whole seconds since the refill clock, capped at the largest int.
    static long long SecondsSinceRefillClock();
};

// Responsibility: the level scene's way back to lives after a lost level.
class WindowOutOfLives : public WindowBase, public Closeable, public ActionBlocker {
public:
    static constexpr const char* PLACEMENT = "ExtraLife_Level";
    static WindowOutOfLives* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> livesPriceText, videoText, videoButton, shopWindow, levelFailedWindow;

    // Runs also while closing; once per opening.
    void GetLivesClicked();
    void ContinueClicked();
    void FreeLifeClicked();
    void Close() override { WindowBase::Close(); }
    bool Block() override { return video.Block(); }
    const RewardedVideo& Video() const { return video; }
    std::string TypeName() const override { return "WindowOutOfLives"; }

protected:
    void Awake() override;
    void OnOpening() override;
    void OnClosing() override { video.Unsubscribe(); }
    void WindowUpdate() override;

private:
    RewardedVideo video{PLACEMENT};
    int priceForLives = 90;
    bool bought = false;
};

// Responsibility: the map's answer to Play with no lives: buy, wait, or go to the extra-life video.
class WindowOutOfLivesMap : public WindowBase, public Closeable {
public:
    static WindowOutOfLivesMap* Build(engine::GameObject* canvas);

    engine::Ref<engine::GameObject> livesPriceText, shopWindow, getExtraLiveWindow, timeText;

    void GetLivesClicked();
    void ContinueClicked();
    void UpdateTime();
    void Close() override { WindowBase::Close(); }
    std::string TypeName() const override { return "WindowOutOfLivesMap"; }

protected:
    void Awake() override;
    void OnOpening() override;
    void WindowUpdate() override;

private:
    engine::TextLabel* timeTextScript = nullptr;
    int priceForLives = 90;
    long long timeToNextLife = -1;
};

// Responsibility: one life on the map for a rewarded video.
class WindowGetExtraLive : public WindowBase, public Closeable, public ActionBlocker {
public:
    static constexpr const char* PLACEMENT = "ExtraLife_Map";
    static WindowGetExtraLive* Build(engine::GameObject* canvas);

    void FreeLifeClicked();
    void ContinueClicked();
    void Close() override { WindowBase::Close(); }
    bool Block() override { return video.Block(); }
    const RewardedVideo& Video() const { return video; }
    std::string TypeName() const override { return "WindowGetExtraLive"; }

protected:
    void OnOpening() override;
    void OnClosing() override { video.Unsubscribe(); }
    void WindowUpdate() override;

private:
    RewardedVideo video{PLACEMENT};
};
