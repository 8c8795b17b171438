#pragma once
// Constans: every number, switch and fixed table of the game, plus the service keys and addresses,
// which are settings of the installation read at start-up (never compiled in, never logged).

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "game/foundation/Enumerations.h"

class Constans {
public:
    Constans() = delete;

    // Build switches (shipping configuration).
    static constexpr bool cheatsMode = false;
    static constexpr ANDROID_TARGET androidTarget = ANDROID_TARGET::GOOGLE;
    static constexpr bool useAPKExpansionFiles = false;
    static constexpr bool loadLevelsFromStreamingAssets = false;
    // Off as shipped; --network-autoplay and --record-samples turn them on for one run (developer tools).
    static inline bool useNeuralNetworkForAutoplay = false;
    static inline bool saveDatasetsForNeuralNetwork = false;

    // The one gate of the developer tools (editor, level list, viewer, console, network switches):
    // open on the editor platform kind, or in every build compiled with cheats mode.
    static bool DeveloperToolsOn();

    // Versions and identities.
    static constexpr int profileStructureVersion = 1;
    static constexpr std::string_view signWithAppleClientId = "com.velmora.zembarra";
    static constexpr int editorStartLevel = 781;
    static constexpr std::string_view editorLanguage = "en";

    // Frame rate and level count.
    static constexpr float frameRate = 60.0f;
    static constexpr int maxLevel = 820;

    // Timers, in seconds.
    static constexpr int secondsForNextLife = 900;
    static constexpr int secondsForTip = 20;
    static constexpr int secondsForTipShort = 4;
    static constexpr int secondsForPwpReminder = 10;
    static constexpr int secondsForNextCoin = 86400;
    static constexpr int interstitialFirstTime = 180;
    static constexpr int interstitialInterval = 600;

    // Level gates.
    static constexpr int daylyRewardMinLevel = 7;
    static constexpr int missionMinLevel = 17;
    static constexpr int specialOfferMinLevel = 9;
    static constexpr int interstitialMinLevel = 26;

    // Economy, in coins.
    static constexpr int coinsOnStart = 100;
    static constexpr int priceFor5Lives = 90;
    static constexpr int priceFor5Moves = 90;
    static constexpr int rewardForPictureBig = 25;
    static constexpr int rewardForPictureSmall = 15;

    // Points.
    static constexpr int pointsForOneChipDestroy = 250;
    static constexpr int pointsForMatch3 = 750;
    static constexpr int pointsForMatch4 = 1250;
    static constexpr int pointsForMatchLT = 1500;
    static constexpr int pointsForMatch5 = 1750;
    static constexpr int pointsForSwapRainbowWithChip = 100;
    static constexpr int pointsForSwapRainbowWithPowerup = 350;
    static constexpr int pointsForSwapRainbowWithRainbow = 500;
    static constexpr int pointsForSwapLinerWithLiner = 225;
    static constexpr int pointsForSwapLinerWithBomb = 325;
    static constexpr int pointsForSwapBombWithBomb = 300;

    // Board.
    static constexpr int thiefChipCounter = 5;
    static constexpr int captionChipsCount = 20;

    // Unlock levels and start counts: power-ups hammer, shuffler, infuse, cloner, rainbow; boosters
    // moves, liners, bombs.
    static constexpr std::array<int, 5> powerupAvailableOnLevel{8, 19, 30, 45, 57};
    static constexpr std::array<int, 5> powerupStartCount{3, 3, 3, 2, 2};
    static constexpr std::array<int, 3> boosterAvailableOnLevel{13, 4, 6};
    static constexpr std::array<int, 3> boosterStartCount{2, 2, 2};

    // Packs sold for coins, three per item: how many, price, discount in percent.
    static constexpr std::array<int, 3> powerupHammerMultiplers{3, 10, 20};
    static constexpr std::array<int, 3> powerupHammerPrices{180, 540, 960};
    static constexpr std::array<int, 3> powerupHammerDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> powerupShufflerMultiplers{3, 10, 20};
    static constexpr std::array<int, 3> powerupShufflerPrices{180, 540, 960};
    static constexpr std::array<int, 3> powerupShufflerDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> powerupInfuseMultiplers{3, 10, 20};
    static constexpr std::array<int, 3> powerupInfusePrices{360, 1080, 1920};
    static constexpr std::array<int, 3> powerupInfuseDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> powerupClonnerMultiplers{3, 10, 20};
    static constexpr std::array<int, 3> powerupClonnerPrices{540, 1620, 2880};
    static constexpr std::array<int, 3> powerupClonnerDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> powerupRainbowMultiplers{3, 10, 20};
    static constexpr std::array<int, 3> powerupRainbowPrices{540, 1620, 2880};
    static constexpr std::array<int, 3> powerupRainbowDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> boosterMovesMultiplers{1, 5, 10};
    static constexpr std::array<int, 3> boosterMovesPrices{45, 200, 360};
    static constexpr std::array<int, 3> boosterMovesDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> boosterLinersMultiplers{1, 5, 10};
    static constexpr std::array<int, 3> boosterLinersPrices{35, 157, 279};
    static constexpr std::array<int, 3> boosterLinersDiscounts{0, 10, 20};
    static constexpr std::array<int, 3> boosterBombsMultiplers{1, 5, 10};
    static constexpr std::array<int, 3> boosterBombsPrices{35, 157, 279};
    static constexpr std::array<int, 3> boosterBombsDiscounts{0, 10, 20};

    // Special levels.
    static inline const std::map<int, MONSTER_TYPE> levelsWithMonster{
        {14, MONSTER_TYPE::GOLD_MASTER}, {50, MONSTER_TYPE::GNOME},    {74, MONSTER_TYPE::SNOWMAN},
        {105, MONSTER_TYPE::GOLEM},      {130, MONSTER_TYPE::TORNADO}, {165, MONSTER_TYPE::FLOWER},
        {196, MONSTER_TYPE::ROBBER},     {226, MONSTER_TYPE::POACHER}, {257, MONSTER_TYPE::GNOME},
        {291, MONSTER_TYPE::VOLCANO},    {320, MONSTER_TYPE::GOLD_MASTER}, {350, MONSTER_TYPE::GOLEM},
        {380, MONSTER_TYPE::FLOWER},     {410, MONSTER_TYPE::ROBBER},  {440, MONSTER_TYPE::TORNADO},
        {470, MONSTER_TYPE::VOLCANO},    {500, MONSTER_TYPE::POACHER}, {526, MONSTER_TYPE::SNOWMAN},
        {559, MONSTER_TYPE::GOLD_MASTER}, {587, MONSTER_TYPE::GNOME},  {618, MONSTER_TYPE::GOLEM},
        {648, MONSTER_TYPE::FLOWER},     {677, MONSTER_TYPE::ROBBER},  {709, MONSTER_TYPE::VOLCANO},
        {742, MONSTER_TYPE::TORNADO},    {774, MONSTER_TYPE::POACHER},
    };
    // Level -> how many out-of-moves windows in one attempt offer the five moves free.
    static inline const std::map<int, int> levelsWithFree5Moves{{14, 2}, {65, 2}};
    static constexpr std::array<int, 2> rateAfterChests{2, 5};
    static constexpr std::array<int, 23> coinExcludedLevels{1,  2,  3,  4,   5,   7,   9,   12,
                                                            14, 15, 19, 21,  25,  30,  40,  45,
                                                            57, 101, 141, 221, 281, 351, 386};

    // Map sections: the last level of each of the 34 sections, ascending; 999 closes the list.
    static constexpr std::array<int, 34> backgrounds{16,  36,  57,  78,  105, 127, 156, 181, 206,
                                                     235, 261, 290, 314, 344, 369, 395, 419, 450,
                                                     469, 486, 507, 528, 555, 577, 606, 631, 656,
                                                     685, 711, 740, 764, 794, 819, 999};
    // The same section ends mapped to the section's guide.
    static inline const std::map<int, AVATAR_TYPE> tutorialAvatars{
        {16, AVATAR_TYPE::CAPITAN},           {36, AVATAR_TYPE::HAWAI_GIRL},
        {57, AVATAR_TYPE::SHAMAN2},           {78, AVATAR_TYPE::ESCIMO_GIRL},
        {105, AVATAR_TYPE::SHAMAN},           {127, AVATAR_TYPE::CAPITAN2},
        {156, AVATAR_TYPE::DRUID},            {181, AVATAR_TYPE::PROFESOR},
        {206, AVATAR_TYPE::ASIAN_GIRL},       {235, AVATAR_TYPE::PHOTOGRAPHER_GIRL},
        {261, AVATAR_TYPE::DRUID2},           {290, AVATAR_TYPE::BEDOUIN},
        {314, AVATAR_TYPE::SHAMAN},           {344, AVATAR_TYPE::ABORIGINE},
        {369, AVATAR_TYPE::SHAMAN2},          {395, AVATAR_TYPE::ZOOLOGIST},
        {419, AVATAR_TYPE::PHOTOGRAPHER_GIRL}, {450, AVATAR_TYPE::BEDOUIN},
        {469, AVATAR_TYPE::SHAMAN},           {486, AVATAR_TYPE::HAWAI_GIRL},
        {507, AVATAR_TYPE::SHAMAN2},          {528, AVATAR_TYPE::ESCIMO_GIRL},
        {555, AVATAR_TYPE::SHAMAN},           {577, AVATAR_TYPE::CAPITAN2},
        {606, AVATAR_TYPE::DRUID},            {631, AVATAR_TYPE::PROFESOR},
        {656, AVATAR_TYPE::ASIAN_GIRL},       {685, AVATAR_TYPE::PHOTOGRAPHER_GIRL},
        {711, AVATAR_TYPE::DRUID2},           {740, AVATAR_TYPE::BEDOUIN},
        {764, AVATAR_TYPE::SHAMAN},           {794, AVATAR_TYPE::ABORIGINE},
        {819, AVATAR_TYPE::SHAMAN2},          {999, AVATAR_TYPE::ZOOLOGIST},
    };

    // Background id (map section) of a level: the first section whose bound is at least the level.
    // Above the last bound (999; no level is) the level background falls back to id 0.
    static int SectionOfLevel(int level);
    // Guide of a level's section: the value under the smallest key at least the level; above 999 the
    // last guide, so that a tutorial text always has a picture.
    static AVATAR_TYPE GuideOfLevel(int level);

    // Texts of invitations and sharing.
    static constexpr std::string_view inviteAppRequestText = "Come play this great game!";
    static constexpr std::string_view shareDialogTitle = "Invite your friends to the game";
    static constexpr std::string_view shareDialogSubject = "Check out cool match-3 game";
    // "I like playing Zembarra. Check it out too:", two line feeds, the game's page (a setting).
    static const std::string& shareDialogText();

    // Service keys, tokens and links: settings of the installation (see LoadSettings). Each is the
    // empty text while unset or when its value was rejected; callers then leave the service off.
    static const std::string& adsKeyIOS();
    static const std::string& adsKeyAndroidGoogle();
    static const std::string& adsKeyAndroidAmazon();
    static const std::string& googlePublicKey();
    static const std::string& pushSenderId();
    static const std::string& webhookRewardRequestURL();
    static const std::string& webhookRewardRequestTokenFromApp();
    static const std::string& signWithGoogleRedirectUri();
    static const std::string& facebookPageUrl();
    static const std::string& facebookCommunityPostPrefix();
    static const std::string& marketUrlIOS();
    static const std::string& marketUrlAndroidGoogle();
    static const std::string& marketUrlAndroidAmazon();
    static const std::string& rateUrlIOS();
    static const std::string& rateUrlAndroidGoogle();
    static const std::string& rateUrlAndroidAmazon();
    static const std::string& appVersionCheckUrlIOS();
    static const std::string& appVersionCheckUrlAndroidGoogle();
    static const std::string& appVersionCheckUrlAndroidAmazon();
    static const std::string& customerCarePageUrl();
    static const std::string& termsOfServicePageUrl();
    static const std::string& privacyPolicyPageUrl();
    // The absolute folder the level editor saves level resources to; empty: the Levels/ folder of
    // the resources in use.
    static const std::string& developerLevelFolder();

    // Reads the shipped defaults (text resource "Settings/settings") and then, when present, the
    // installation's own "settings.json" in the data folder, whose entries win. Keys and tokens
    // belong in the data folder's file only. Called once by the start-up.
    static void LoadSettings();
    // Applies one settings text (a JSON object) over the current values; `origin` names it in log
    // lines. Unknown names and values of the wrong form are logged by name, never by value, and
    // leave the setting as it was. Returns false when the text is not a JSON object.
    static bool ApplySettings(std::string_view json, std::string_view origin);
    // Back to no settings at all (tests).
    static void ResetSettings();
};
