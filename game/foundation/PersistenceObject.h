#pragma once
// PersistenceObject: the component that lives for the whole run. It sits in the start-up scene, does
// the start-up work in a fixed order, runs the global timers every frame and the backend's
// synchronisation step late in every frame, saves the play time and schedules reminders when the
// application is paused, and carries what one scene hands to the next.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/LevelDefinition.h"
#include "game/services/NotificationRewardItem.h"
#include "platform/clock/DateTime.h"

// Responsibility: the start-up work, the run's per-frame hooks and the cross-scene state.
class PersistenceObject : public engine::Component {
public:
    // After the sound manager and before the board, HUD and level, so that timer changes show in the
    // same frame.
    static constexpr int EXECUTION_ORDER = -500;

    // The live object; null until one has been created.
    static PersistenceObject* instance;

    // Templates of the objects the start-up creates (names of registered templates); an empty or
    // unregistered name skips that object.
    std::string adsManagerPrefab;
    std::string gameAnalyticsPrefab;
    std::string secondAnalyticsPrefab;
    std::string backendPrefab;
    std::string webhookRewardRequestPrefab;
    std::string inAppReviewPrefab;

    // Cross-scene state.
    std::string actualScene;
    std::string previousScene;
    std::optional<LevelDefinition> level;
    std::string levelName;
    int levelNumber = 0;
    std::array<bool, 3> boosterSelected{};
    bool shuldShowPowerupToolTip = false;
    int lastPassedLevel = -1;
    int lastStarsOnPassedLavel = -1;
    int lastTokens = -1;
    int mapLockToAnimate = -1;
    int focusOnPicture = 0;
    bool bigRewardForPicture = false;
    bool shuldShowAutoplayAfterPicture = false;
    bool shuldGrantNotificationReward = false;
    std::vector<NotificationRewardItem> notificationRewardList;

    ~PersistenceObject() override;

    // Makes the level active: its name, number and definition. A level that cannot be read leaves the
    // previous one active and answers false (logged).
    bool SetActiveLevel(int number);

    // True once the first-frame work of the run has run.
    bool ReadyToGo() const { return !firstRunSession; }
    // No save file existed at this start.
    bool FirstRunEver() const { return firstRunEver; }
    bool ApplicationPaused() const { return applicationPaused; }
    // When the current play period began (creation or the last resume).
    platform::DateTime RunTimestamp() const { return runTimestamp; }
    bool BackendInitialized() const { return backendInitialized; }

    // The social kit's initialisation has ended.
    void FacebookInitCallback();

    int ExecutionOrder() const override { return EXECUTION_ORDER; }
    std::string TypeName() const override { return "PersistenceObject"; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

    // Runs only while firstRunSession is set; true on the call that ran it.
    bool RunOnFirstFrame();
    // Becomes the instance and survives scene loads; false (and this object destroyed) when an
    // instance already lives.
    bool ClaimInstance();

    bool firstRunEver = false;
    bool firstRunSession = true;
    bool backendInitialized = false;
    bool applicationPaused = false;
    platform::DateTime runTimestamp;

private:
    void StartupWork();
    // Builds a template's object; null when the template is not set or not registered.
    engine::GameObject* Create(const std::string& prefab, bool survives);
};
