#pragma once
// TransactionsQueue: what the backend has not been told yet. The queued half collects summed deltas of
// eleven counted resources, changed level and animal numbers and the newest daily-reward and mission
// states; the request half holds the one batch on its way. Members are in the order of the save file.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/foundation/Enumerations.h"
#include "game/services/DaylyRewardState.h"
#include "game/services/MissionState.h"

class TransactionsQueue {
public:
    // The most level numbers one batch carries; the rest wait for the next one.
    static constexpr size_t maxLevelsInRequest = 100;

    int64_t timestamp = 0; // the backend's save number the device last agreed with; 0 none

    int32_t coins = 0;
    int32_t tokens = 0;
    int32_t powerup1 = 0;
    int32_t powerup2 = 0;
    int32_t powerup3 = 0;
    int32_t powerup4 = 0;
    int32_t powerup5 = 0;
    int32_t removeAds = 0;
    int32_t booster1 = 0;
    int32_t booster2 = 0;
    int32_t booster3 = 0;

    int32_t coinsInRequest = 0;
    int32_t tokensInRequest = 0;
    int32_t powerup1InRequest = 0;
    int32_t powerup2InRequest = 0;
    int32_t powerup3InRequest = 0;
    int32_t powerup4InRequest = 0;
    int32_t powerup5InRequest = 0;
    int32_t removeAdsInRequest = 0;
    int32_t booster1InRequest = 0;
    int32_t booster2InRequest = 0;
    int32_t booster3InRequest = 0;

    std::vector<int32_t> animals; // no duplicates, in order of arrival
    std::vector<int32_t> levels;  // no duplicates, in order of arrival
    std::vector<int32_t> animalsInRequest;
    std::vector<int32_t> levelsInRequest;

    std::optional<DaylyRewardState> daylyRewardState;
    std::optional<DaylyRewardState> daylyRewardStateInRequest;
    std::optional<MissionState> missionState;
    std::optional<MissionState> missionStateInRequest;

    // Queued-half changes; a type outside its enumeration changes nothing. Sums saturate at the
    // 32-bit limits rather than wrap.
    void DeltaEvent(TQD type, int32_t delta);
    void ProgressionEvent(TQP type, int32_t value);
    void DaylyRewardStateEvent(DaylyRewardState state);
    void MissionStateEvent(MissionState state);

    // Anything in the queued half; the request half is not looked at.
    bool IsAnyFieldsToSend() const;
    // Anything in the request half.
    bool AnyTransactionsInRequest() const;

    // Starts a batch: the queued half moves into the request half (levels at most 100 at a time).
    void MoveToRequest();
    // Returns a failed batch: sums added back, lists merged without duplicates behind what was queued
    // meanwhile, and a state queued meanwhile kept as the newer one.
    void RestoreFromRequest();
    void ClearRequest();
    // Both halves emptied; `timestamp` stays.
    void ClearAll();

    // The queued counter of a type, and its request namesake; null for a type outside TQD.
    int32_t* Counter(TQD type);
    int32_t* CounterInRequest(TQD type);
    const int32_t* Counter(TQD type) const;
    const int32_t* CounterInRequest(TQD type) const;

    friend bool operator==(const TransactionsQueue&, const TransactionsQueue&) = default;
};
