#pragma once
// The game's analytics facade: one fire-and-forget operation per game event.

#include <string>

// Responsibility: turns game events into calls of the analytics kit.
class AnalyticsManager {
public:
    // The very first run of the installation: its level-up to 1 and the starting coins.
    static void LogFirstRun();
    static void LogFreeGoldAtStart();
    // Custom dimension 1 of the design service (the experiment group).
    static void SetCustom1(const std::string& value);
    // Coins granted from a push message's rewards.
    static void LogClaimNotificationRewardGold(int goldCount);
    // The kit's predicted eCPM of an advertisement shown (ad id: its placement; type: its kind).
    static void LogAdECPM(double ecpm, const std::string& adId, const std::string& adType);
    // A coin piece has come onto the board.
    static void LogCustomCoinApear();
    static void LogInterstitialClosed();
    static void LogInterstitialShow();
    // The lives counter's add button on the map (nothing is reported for it).
    static void LogMapAddLivesTapped();
    static void LogMapPlayTapped();
    static void LogMapStartLevelWindowCloseTapped();
    static void LogOutOfLives(int levelId);
    // The title screen: shown, its Play tapped, its Like tapped (nothing is reported for the last).
    static void LogTitleScreenSceneLoaded();
    static void LogTitleScreenPlayTapped();
    static void LogTitleScreenFacebookLikeTapped();
    // The player signed in with the social network.
    static void FacebookLoginSuccess();
    // One-time play-time milestones, each with the highest passed level.
    static void Log5MinutesPlaying();
    static void Log10MinutesPlaying();
    static void Log15MinutesPlaying();

    // Level play.
    static void LogLevelStarted(int levelId);
    // The in-level tutorial's tips ("Tutorial:Level1:Tip2:Show"): only level 1's, before it is passed.
    static void LogGameTutorialTipShow(int level, int tip);
    static void LogGameTutorialTipDone(int level, int tip);
    // The coin tips (nothing is reported for them).
    static void LogCoinTutorialTipShow(int level, int number);
    static void LogCoinTutorialTipDone(int level, int number);
    static void LogLevelCompleted(int levelId, bool firstPass, int attempts, int pointsBeforeFinisher, int points,
                                  int movesLeft, int time, int stars, int powerupUsed, int bought5Moves, int movesSpent,
                                  int maxLevel, int actualGold);
    // The hours since the first run, for first passes of every tenth level.
    static void LogLevelCompletedAfterHours(int level, bool firstPass);
    static void LogLevelFailed(int levelId, int points, int time, int stars, int objective1Left, int objective2Left,
                               int objective3Left, int powerupUsed, int bought5Moves, int movesSpent);
    static void LogSkipFinisherTapped();
    static void LogBought5Lives(int levelId, const std::string& scene);
    static void LogRewardedVideoWatched(const std::string& placementId);
    static void LogBought5Moves(int levelId, bool gameOver);
    static void LogGetFree5Moves(int levelId);
    static void LogBoughtPowerup(int levelId, const std::string& type, int count, int goldCount);
    static void LogPowerupUse(int levelId, const std::string& type, int id);
    static void LogBoosterUse(int levelId, const std::string& type, int id);
    static void LogClaimCoinReward(int goldCount);
    static void LogCustomPowerupBuySuccess();
    static void LogCustomCoinCollected();
    static void LogCustomCoinNotCollected();
    // The intro story: shown, skipped by the player, left (by the skip or after its last movie).
    static void LogIntroStart();
    static void LogIntroSkip();
    static void LogIntroEnd();
};
