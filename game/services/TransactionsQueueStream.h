#pragma once
// TransactionsQueueStream: the schemas of the backend queue's save file ("transactions1.dat"): the
// queue's 31 members in its declared order, the four lists in the framework list form and the two
// kinds of state as nested records by reference (null where there is none).

#include "game/services/TransactionsQueue.h"
#include "platform/nrbf/Schema.h"

class TransactionsQueueStream {
public:
    TransactionsQueueStream() = delete;

    static const platform::nrbf::Schema<TransactionsQueue>& QueueSchema();
    static const platform::nrbf::Schema<DaylyRewardState>& DaylyRewardStateSchema();
    static const platform::nrbf::Schema<MissionState>& MissionStateSchema();
};
