#pragma once
// The game's analytics facade: one fire-and-forget operation per game event.

#include <string>

// Responsibility: turns game events into records of the design service, the second analytics
// service, the social network's app events and the engine's custom event. It keeps no state, never
// blocks and never lets an exception out; only the payment report waits for an answer (the receipt
// check's).
class AnalyticsManager {
public:
    // ---- Level flow.
    // The very first run of the installation: its level-up to 1 and the starting coins.
    static void LogFirstRun();
    // A level became passed during a profile merge.
    static void UpdateMaxLevel(int maxLevel, int actualGold);
    static void LogLevelStarted(int levelId);
    static void LogLevelCompleted(int levelId, bool firstPass, int attempts, int pointsBeforeFinisher, int points,
                                  int movesLeft, int time, int stars, int powerupUsed, int bought5Moves, int movesSpent,
                                  int maxLevel, int actualGold);
    // The hours since the first run, for first passes of every tenth level.
    static void LogLevelCompletedAfterHours(int level, bool firstPass);
    static void LogLevelFailed(int levelId, int points, int time, int stars, int objective1Left, int objective2Left,
                               int objective3Left, int powerupUsed, int bought5Moves, int movesSpent);
    static void LogOutOfLives(int levelId);
    static void LogSkipFinisherTapped();
    // The in-level tutorial's tips ("Tutorial:Level1:Tip2:Show"): only level 1's, before it is passed.
    static void LogGameTutorialTipShow(int level, int tip);
    static void LogGameTutorialTipDone(int level, int tip);
    // One-time play-time milestones, each with the highest passed level.
    static void Log5MinutesPlaying();
    static void Log10MinutesPlaying();
    static void Log15MinutesPlaying();
    // Custom dimension 1 of the design service (the experiment group).
    static void SetCustom1(const std::string& value);

    // ---- Coins spent and items used (the continuity rows always report 90 coins).
    static void LogBought5Lives(int levelId, const std::string& scene);
    static void LogBought5Moves(int levelId, bool gameOver);
    static void LogGetFree5Moves(int levelId);
    static void LogBoughtPowerup(int levelId, const std::string& type, int count, int goldCount);
    static void LogPowerupUse(int levelId, const std::string& type, int id);
    static void LogBoughtBooster(const std::string& type, int count, int goldCount);
    static void LogBoosterUse(int levelId, const std::string& type, int id);
    static void LogPhotoWasTaken(int animalId, int highestLevel, int starsCount);

    // ---- Coins earned: a resource source and a currency accrual each.
    static void LogFreeGoldAtStart();
    static void LogClaimCoinReward(int goldCount);
    static void LogClaimDaylyRewardGold(int goldCount);
    static void LogClaimChestGold(int goldCount);
    static void LogClaimNotificationRewardGold(int goldCount);
    static void LogClaimWebhookRewardGold(int goldCount);
    static void LogClaimMissionRewardGold(int goldCount);
    // 25 coins with the big reward, 15 without.
    static void LogClaimPictureReward(int levelId, int animalId, bool bigRewardForPicture);

    // ---- Purchases and shop.
    static void LogIAPProductPurchased(int levelId, int goldCount, const std::string& productId,
                                       const std::string& scene, const std::string& transactionId);
    // The real-money purchase: business event now, the real payment once the receipt check answers.
    static void LogPayment(const std::string& productId, int quantity, float price, const std::string& currency,
                           const std::string& transactionId, const std::string& receipt, int levelId, int goldCount,
                           const std::string& scene);
    static void LogCustomIAPProductTapped(const std::string& productId);
    static void LogCustomIAPProductPurchased();
    static void LogCustomIAPProductPurchaseFailed();
    static void LogCustomGoldShopApear(const std::string& placementId);
    static void LogCustomSpecialOfferApear();
    static void LogCustomGoldShopApearWithError(const std::string& placementId);
    static void LogCustomGoldShopClosed(const std::string& placementId);
    static void LogCustomGoldShopClosedNoPurchase(const std::string& placementId);
    static void LogCustomPowerupBuyWindowApear();
    static void LogCustomPowerupBuySuccess();
    static void LogCustomPowerupBuyCanceled();
    static void LogCustomTryBuyPowerupWhenNoCash();
    static void LogSpecialOfferPopupShow(const std::string& offerID);
    static void LogSpecialOfferPopupBuyTapped(const std::string& offerID);

    // ---- Rewards, daily reward and the coin on the board.
    // A coin piece has come onto the board.
    static void LogCustomCoinApear();
    static void LogCustomCoinCollected();
    static void LogCustomCoinNotCollected();
    static void LogCustomCallendarDisplayed();
    static void LogCustomDaylyRewardCollected(int daysFromGrant);
    static void LogDaylyRewardGranted();
    static void LogDaylyRewardDoubled();
    static void LogGalleryClaimShow(int animalId);
    static void LogClaimWebhookReward();
    static void LogFecebookPresentShownOnMap();
    static void LogFecebookPresentPopupShowMeTapped();
    static void LogMissionStarted(const std::string& missionId);
    static void LogMissionThresholdAchieved(const std::string& missionId, int threshold);
    static void LogAllMissionsFinished(int days);

    // ---- Advertising.
    static void LogRewardedVideoWatched(const std::string& placementId);
    // The kit's predicted eCPM of an advertisement shown (ad id: its placement; type: its kind).
    static void LogAdECPM(double ecpm, const std::string& adId, const std::string& adType);
    static void LogInterstitialShow();
    static void LogInterstitialClosed();

    // ---- Screens, windows and navigation.
    static void LogTitleScreenSceneLoaded();
    static void LogTitleScreenPlayTapped();
    // The intro story: shown, left (by the skip or after its last movie), skipped by the player.
    static void LogIntroStart();
    static void LogIntroEnd();
    static void LogIntroSkip();
    static void LogMapSceneLoaded();
    static void LogGallerySceneLoaded();
    static void LogGalleryBackToMapTapped();
    static void LogGalleryButtonTapped();
    // Only level 1's pin (and its Play) before level 1 is passed.
    static void LogMapLevelTapped(int levelNumber);
    static void LogMapPlayTapped();
    static void LogInviteFriendsTapped();
    // The player signed in with the social network.
    static void FacebookLoginSuccess();
    static void LogRateWindowShow();
    static void LogRateWindowRateClicked();
    static void LogRateWindowCancelClicked();
    static void LogRateFromSettings();
    static void LogNewVersionWindowShow();
    static void LogNewVersionWindowUpdateClicked();
    static void LogNewVersionWindowCancelClicked();

    // ---- Called all the same, reported nowhere.
    static void IncrementCounter();
    static void LogCustomCallendarClosed();
    static void LogTitleScreenFacebookLoginTapped();
    static void LogTitleScreenFacebookLoginBackToGame();
    static void LogTitleScreenFacebookLoginSuccess();
    static void LogTitleScreenFacebookLoginFailed();
    static void LogTitleScreenFacebookLikeTapped();
    static void LogMapStartLevelWindowCloseTapped();
    static void LogMapSettingsTapped();
    // The lives counter's add button on the map.
    static void LogMapAddLivesTapped();
    static void LogMapTutorialTipShow(int number);
    static void LogMapTutorialTipDone(int number);
    static void LogCoinTutorialTipShow(int level, int number);
    static void LogCoinTutorialTipDone(int level, int number);
};
