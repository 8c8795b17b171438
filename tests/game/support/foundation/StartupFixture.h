#pragma once
// Test support for the start-up: a flow fixture whose kits are recording ones writing to one journal
// (with the save files' reads and saves), the start-up scene and the level scene registered, and a
// restart that stops the engine the way the game stops (pause, then quit), keeps the data folder and
// starts a fresh engine and process state over it.

#include <memory>

#include "game/support/FlowFixture.h"
#include "game/support/foundation/JournalFileLayer.h"
#include "game/support/services/RecordingKits.h"
#include "platform/analytics/RecordingEventAnalyticsKit.h"

namespace platform::http {
class ScriptedHttpClient;
}

namespace gametest {

class StartupFixture : public FlowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the start-up scene and runs `frames` frames.
    void Start(int frames = 1);
    // Pause, quit, engine gone (nothing when it is gone already); the process state that a new process would not have is reset.
    void Stop();
    void Restart(int frames = 1);
    void Step(int frames = 1);

    // Wraps the start-up templates so that making one writes "make NAME" to the journal.
    void JournalTemplates();

    fixtures::KitJournal journal;
    fixtures::JournalFileLayer files;
    fixtures::RecordingAdsKit* ads = nullptr;
    fixtures::RecordingStoreKit* store = nullptr;
    fixtures::RecordingSocialKit* social = nullptr;
    fixtures::RecordingNotificationsKit* notifications = nullptr;
    fixtures::RecordingPushChannel* push = nullptr;
    fixtures::JournalAnalyticsKit* analytics = nullptr;
    platform::analytics::RecordingEventAnalyticsKit* events = nullptr;
    platform::http::ScriptedHttpClient* http = nullptr;

private:
    void MakeEngine();
    void InstallKits();
    static void ResetProcessState();
};

} // namespace gametest
