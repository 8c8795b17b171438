/*
 * Collects changes in a queued half and hands them to a request half as one batch. MoveToRequest
 * starts the batch; afterwards ClearRequest drops it, or RestoreFromRequest merges it back into
 * whatever was queued since. The counters are reached through two parallel tables of member
 * pointers indexed by the TQD value. MoveToRequest overwrites the request half, so a batch still
 * held there has to be cleared or restored first.
 */
#include "game/services/TransactionsQueue.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

using CounterField = int32_t TransactionsQueue::*;

// In TQD order.
constexpr std::array<CounterField, 11> queued = {
    &TransactionsQueue::coins,    &TransactionsQueue::tokens,    &TransactionsQueue::powerup1,
    &TransactionsQueue::powerup2, &TransactionsQueue::powerup3,  &TransactionsQueue::powerup4,
    &TransactionsQueue::powerup5, &TransactionsQueue::removeAds, &TransactionsQueue::booster1,
    &TransactionsQueue::booster2, &TransactionsQueue::booster3,
};
// Slot i must be the request partner of slot i in `queued`, because moving and restoring pair the
// two tables by index alone.
constexpr std::array<CounterField, 11> inRequest = {
    &TransactionsQueue::coinsInRequest,     &TransactionsQueue::tokensInRequest,
    &TransactionsQueue::powerup1InRequest,  &TransactionsQueue::powerup2InRequest,
    &TransactionsQueue::powerup3InRequest,  &TransactionsQueue::powerup4InRequest,
    &TransactionsQueue::powerup5InRequest,  &TransactionsQueue::removeAdsInRequest,
    &TransactionsQueue::booster1InRequest,  &TransactionsQueue::booster2InRequest,
    &TransactionsQueue::booster3InRequest,
};

bool Known(TQD type)
{
    // Guards both table lookups: 0 to 10 pass, while -1 or 11 makes the lookup return null, which
    // DeltaEvent takes as nothing to do.
    const int32_t index = ToInt(type);
    return index >= 0 && index < static_cast<int32_t>(queued.size());
}

int32_t SaturatingAdd(int32_t a, int32_t b)
{
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
    // 2147483647 + 5 stays 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void AppendNew(std::vector<int32_t>& list, int32_t value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

int32_t* TransactionsQueue::Counter(TQD type)
{
    return Known(type) ? &(this->*queued[static_cast<size_t>(ToInt(type))]) : nullptr;
}

int32_t* TransactionsQueue::CounterInRequest(TQD type)
{
    return Known(type) ? &(this->*inRequest[static_cast<size_t>(ToInt(type))]) : nullptr;
}

const int32_t* TransactionsQueue::Counter(TQD type) const
{
    return const_cast<TransactionsQueue*>(this)->Counter(type);
}

const int32_t* TransactionsQueue::CounterInRequest(TQD type) const
{
    return const_cast<TransactionsQueue*>(this)->CounterInRequest(type);
}

void TransactionsQueue::DeltaEvent(TQD type, int32_t delta)
{
    if (int32_t* counter = Counter(type))
        *counter = SaturatingAdd(*counter, delta);
}

void TransactionsQueue::ProgressionEvent(TQP type, int32_t value)
{
    if (type == TQP::LEVEL)
        AppendNew(levels, value);
    else if (type == TQP::ANIMAL)
        AppendNew(animals, value);
}

void TransactionsQueue::DaylyRewardStateEvent(DaylyRewardState state)
{
    daylyRewardState = std::move(state);
}

void TransactionsQueue::MissionStateEvent(MissionState state)
{
    missionState = std::move(state);
}

bool TransactionsQueue::IsAnyFieldsToSend() const
{
    // Deltas that cancel out, such as +5 and -5, leave a zero counter and so count as nothing to
    // send.
    for (CounterField field : queued)
        if (this->*field != 0)
            return true;
    return !animals.empty() || !levels.empty() || daylyRewardState.has_value() || missionState.has_value();
}

bool TransactionsQueue::AnyTransactionsInRequest() const
{
    for (CounterField field : inRequest)
        if (this->*field != 0)
            return true;
    return !animalsInRequest.empty() || !levelsInRequest.empty() || daylyRewardStateInRequest.has_value() ||
           missionStateInRequest.has_value();
}

void TransactionsQueue::MoveToRequest()
{
    animalsInRequest.clear();
    levelsInRequest.clear();
    for (size_t i = 0; i < queued.size(); ++i)
        this->*inRequest[i] = this->*queued[i];
    daylyRewardStateInRequest = std::move(daylyRewardState);
    missionStateInRequest = std::move(missionState);
    animalsInRequest.insert(animalsInRequest.end(), animals.begin(), animals.end());
    // Levels are taken from the front, oldest first: 250 queued levels leave in batches of 100,
    // 100 and 50, and the remainder keeps IsAnyFieldsToSend true.
    const size_t moved = std::min(levels.size(), maxLevelsInRequest);
    levelsInRequest.insert(levelsInRequest.end(), levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(moved));
    levels.erase(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(moved));
    // A moved-from optional still holds a value, so without these resets the queued half would go
    // on reporting states to send.
    daylyRewardState.reset();
    missionState.reset();
    for (CounterField field : queued)
        this->*field = 0;
    animals.clear();
}

void TransactionsQueue::RestoreFromRequest()
{
    // Changes made while the batch was away are kept: 10 in the request and -3 queued since give
    // 7.
    for (size_t i = 0; i < queued.size(); ++i)
        this->*queued[i] = SaturatingAdd(this->*queued[i], this->*inRequest[i]);
    if (!daylyRewardState)
        daylyRewardState = std::move(daylyRewardStateInRequest);
    if (!missionState)
        missionState = std::move(missionStateInRequest);
    // Queued entries keep their places and only unknown ones are added: levels {7, 9} with {5, 7}
    // in the request become {7, 9, 5}.
    for (int32_t id : animalsInRequest)
        AppendNew(animals, id);
    for (int32_t level : levelsInRequest)
        AppendNew(levels, level);
    // Has to follow the merge; a batch left in place would be added to the counters again by a
    // second restore.
    ClearRequest();
}

void TransactionsQueue::ClearRequest()
{
    for (CounterField field : inRequest)
        this->*field = 0;
    daylyRewardStateInRequest.reset();
    missionStateInRequest.reset();
    animalsInRequest.clear();
    levelsInRequest.clear();
}

void TransactionsQueue::ClearAll()
{
    ClearRequest();
    for (CounterField field : queued)
        this->*field = 0;
    daylyRewardState.reset();
    missionState.reset();
    animals.clear();
    levels.clear();
}
