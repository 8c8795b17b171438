#pragma once
// Profile: everything the game keeps about the player (settings, lives, coins, tokens, power-ups,
// boosters, offer, mission, daily reward, one record per level, animals, tutorials, pending rewards).
// Members are in the order of the save file.

#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/LevelStats.h"
#include "game/foundation/ProfileTime.h"
#include "game/foundation/WebhookRewardsSet.h"

class Profile {
public:
    static constexpr int levelStatsCount = 1000;

    // A new player's profile; the life refill clock starts now.
    Profile();

    int lastStructureVersion = 0;
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool onlineProfile = false;
    std::string onlineProfileId;
    int lives = 0;
    int coins = 0;
    int tokens = 0;
    std::vector<int> powerups;   // hammer, shuffler, infuse, cloner, rainbow
    std::vector<int> boosters;   // moves, liners, bombs; entries 3 and 4 unused
    bool lockedAdsExperiment = false;
    bool removeAds = false;
    SavedDateTime loseLiveTimestamp;
    SavedDateTime lastCoinTimestamp;
    SavedDateTime daylyRewardTimestamp;
    SavedDateTime unlimitedLivesTimestamp;
    SavedDateTime firstRunEverTimestamp;
    SavedTimeSpan realPlayTime;
    SavedDateTime specialOfferPopupTimestamp;
    SavedDateTime specialOfferTimestamp;
    int specialOfferId = 0;
    bool specialOfferBought = false;
    int missionType = 0;
    int missionId = 0;
    std::vector<int> missionRewardsSets;
    std::vector<int> missionTresholds;
    int actMissionValue = 0;
    SavedDateTime missionEndTimestamp;
    bool missionSuccess = false;
    bool loseLiveAtStart = false;
    bool introWatched = false;
    int lastPlayedLevel = 0;
    int mapTutorialStep = 0;
    int daylyRewardDay = 0;
    bool daylyRewardAvailable = false;
    std::vector<int> daylyRewardGranted; // days 1..6, then the three rewards of day 7
    int daylyRewardSet = 0;
    std::vector<LevelStats> levelStats;  // indexed by level number; entry 0 belongs to no level
    std::vector<int> animals;
    std::vector<int> lockTutorialForLevels;
    std::vector<int> lockTutorialForMap;
    std::vector<int> addBoostersOnNextLevel;
    std::vector<int> addMovesOnNextLevel;
    std::vector<int> rateLevels;
    std::vector<int> mapChests;
    std::vector<WebhookRewardsSet> pendingWebhookRewards;

    // The highest level from 1 to 999 that is passed; 0 when none is.
    int GetMaxLevel() const;

    // Brings a profile read from a file up to date: members an older file lacks (read as empty or
    // zero) get their values, and arrays and calendar values of a damaged file are brought back to
    // their shape. Does not save.
    void CheckNewFields();

    friend bool operator==(const Profile&, const Profile&) = default;
};
