#pragma once
// How a stand-in answers a call it has decided (KitScript::Next): later, on the main thread, after the
// decided number of frames, or never when the script drops the answer.

#include "platform/kit/KitQueue.h"
#include "platform/kit/KitScript.h"

namespace platform::kit {

inline void AnswerLater(const KitDecision& decision, KitQueue::Callback answer, KitQueue& queue = KitQueue::Main())
{
    if (decision.drop) {
        return;
    }
    queue.PostAfterFrames(decision.latencyFrames, std::move(answer));
}

} // namespace platform::kit
