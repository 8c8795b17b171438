#pragma once
// RewardedVideo: the rewarded-video offer a window carries: its placement, the in-progress and watched
// marks, the advertising events heard only while the window is open, and the start of a video.

#include <functional>
#include <string>

#include "engine/core/Event.h"

// Responsibility: one window's rewarded video, from the tap to the reward mark.
class RewardedVideo {
public:
    explicit RewardedVideo(std::string placement) : placement(std::move(placement)) {}
    ~RewardedVideo() { Unsubscribe(); }
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    const std::string placement;
    bool adInProgress = false;
    bool rewardedVideoWatched = false;
    // The window's own work when its video has been watched (after the reports), e.g. a life.
    std::function<void()> onFinished;
    // The window's own work when its video never showed (AdsManager gave up waiting), e.g. its
    // no-video text; the video then counts as closed early.
    std::function<void()> onTimedOut;

    // On activation: the watched mark cleared, both handlers subscribed (once).
    void Subscribe();
    // On Close(): both handlers dropped; a video still running is no longer this window's.
    void Unsubscribe();
    // With a loaded video: in progress, shown with the placement, interstitial pause restarted. Else
    // false, for the window's no-video branch.
    bool TryStartVideo();
    // The game runs in the engine's editor: a video counts as watched at once.
    static bool InEditor();

    // The reports and the watched mark; the event reaches it only while this window's video runs,
    // the editor branch calls it directly.
    void OnRewardedVideoFinished();
    void OnRewardedVideoClosed();
    // The window's ActionBlocker answer.
    bool Block() const { return adInProgress; }
    // A reward that opens a window waits for a frame with no video in progress: true once per
    // watched video, in the window's per-frame step, never inside the callback.
    bool TakeReward();

private:
    engine::Subscription finished{}, closed{};
    bool subscribed = false;
};
