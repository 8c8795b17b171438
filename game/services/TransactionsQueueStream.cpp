/*
 * Maps the queue and its two kinds of state to named record fields. Each function builds its
 * schema on the first call, keeps it in a function-local static and returns a reference to that
 * same object afterwards. QueueSchema calls the other two while it builds, so the nested schemas
 * exist in time whichever function is called first.
 */
#include "game/services/TransactionsQueueStream.h"

namespace nrbf = platform::nrbf;

// The returned reference stays valid until static objects are destroyed at exit, so callers may
// hold on to it.
const nrbf::Schema<DaylyRewardState>& TransactionsQueueStream::DaylyRewardStateSchema()
{
    // Each entry pairs a field name with a member pointer. The text is independent of the C++
    // name: renaming a member needs only the pointer changed, while changing the text changes the
    // stored field.
    static const auto schema = nrbf::Schema<DaylyRewardState>("DaylyRewardState")
                                   .Int32("day", &DaylyRewardState::day)
                                   .Int32("set", &DaylyRewardState::set)
                                   .Int64("timestamp", &DaylyRewardState::timestamp)
                                   .Int32Array("granted", &DaylyRewardState::granted);
    return schema;
}

const nrbf::Schema<MissionState>& TransactionsQueueStream::MissionStateSchema()
{
    // The texts repeat the members' spelling letter for letter, "missionTresholds" included; a
    // corrected spelling would be a different field name. The two number sequences are declared as
    // arrays here, whereas the queue's own use the list form.
    static const auto schema = nrbf::Schema<MissionState>("MissionState")
                                   .Int32("missionType", &MissionState::missionType)
                                   .Int32("missionId", &MissionState::missionId)
                                   .Int32Array("missionRewardsSets", &MissionState::missionRewardsSets)
                                   .Int32Array("missionTresholds", &MissionState::missionTresholds)
                                   .Int32("actMissionValue", &MissionState::actMissionValue)
                                   .Int64("missionEndTimestamp", &MissionState::missionEndTimestamp)
                                   .Boolean("missionSuccess", &MissionState::missionSuccess);
    return schema;
}

const nrbf::Schema<TransactionsQueue>& TransactionsQueueStream::QueueSchema()
{
    using Q = TransactionsQueue;
    // The order is the timestamp, eleven queued counters, their eleven request partners, four
    // lists and four optional states, which makes 1 + 11 + 11 + 4 + 4 = 31. A new counter needs an
    // entry here for each half as well as a slot in both tables of TransactionsQueue.cpp; without
    // the entry the schema does not cover it, although the queue's equality still compares it. The
    // queued and the request state of a kind share one nested schema.
    static const auto schema = nrbf::Schema<Q>("TransactionsQueue")
                                   .Int64("timestamp", &Q::timestamp)
                                   .Int32("coins", &Q::coins)
                                   .Int32("tokens", &Q::tokens)
                                   .Int32("powerup1", &Q::powerup1)
                                   .Int32("powerup2", &Q::powerup2)
                                   .Int32("powerup3", &Q::powerup3)
                                   .Int32("powerup4", &Q::powerup4)
                                   .Int32("powerup5", &Q::powerup5)
                                   .Int32("removeAds", &Q::removeAds)
                                   .Int32("booster1", &Q::booster1)
                                   .Int32("booster2", &Q::booster2)
                                   .Int32("booster3", &Q::booster3)
                                   .Int32("coinsInRequest", &Q::coinsInRequest)
                                   .Int32("tokensInRequest", &Q::tokensInRequest)
                                   .Int32("powerup1InRequest", &Q::powerup1InRequest)
                                   .Int32("powerup2InRequest", &Q::powerup2InRequest)
                                   .Int32("powerup3InRequest", &Q::powerup3InRequest)
                                   .Int32("powerup4InRequest", &Q::powerup4InRequest)
                                   .Int32("powerup5InRequest", &Q::powerup5InRequest)
                                   .Int32("removeAdsInRequest", &Q::removeAdsInRequest)
                                   .Int32("booster1InRequest", &Q::booster1InRequest)
                                   .Int32("booster2InRequest", &Q::booster2InRequest)
                                   .Int32("booster3InRequest", &Q::booster3InRequest)
                                   .Int32List("animals", &Q::animals)
                                   .Int32List("levels", &Q::levels)
                                   .Int32List("animalsInRequest", &Q::animalsInRequest)
                                   .Int32List("levelsInRequest", &Q::levelsInRequest)
                                   .Nested("daylyRewardState", &Q::daylyRewardState, DaylyRewardStateSchema())
                                   .Nested("daylyRewardStateInRequest", &Q::daylyRewardStateInRequest,
                                           DaylyRewardStateSchema())
                                   .Nested("missionState", &Q::missionState, MissionStateSchema())
                                   .Nested("missionStateInRequest", &Q::missionStateInRequest, MissionStateSchema());
    return schema;
}
