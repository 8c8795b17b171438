/*
 * Holds the one object that lives through all scenes and drives the game's startup, per-frame
 * services and pause handling. Awake claims the instance and runs StartupWork, which loads the
 * saved data, settles what the last run left pending and starts the services. The first Update
 * then does the work put off until a frame runs, such as creating the backend. After that, pause
 * and resume save the profile, count play time and reconnect.
 */
#include "game/foundation/PersistenceObject.h"

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/Constans.h"
#include "game/foundation/LevelManager.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/TimeEventsManager.h"
#include "game/map/MissionsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/NotificationsManager.h"
#include "game/shop/IAPManager.h"
#include "game/shop/SpecialOffersManager.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitCallback.h"
#include "platform/social/SocialRegistry.h"

PersistenceObject* PersistenceObject::instance = nullptr;

namespace {

bool IsEditor() { return engine::Application::Platform() == engine::PlatformKind::EDITOR; }

// The social kit runs on phones and in the development editor, not in the desktop or web players.
bool HasSocialKit()
{
    engine::PlatformKind kind = engine::Application::Platform();
    return kind != engine::PlatformKind::DESKTOP && kind != engine::PlatformKind::WEB;
}

// Grows the list with zeros up to `index`, then adds in 64 bits and caps at the largest int: a
// count 1 below the maximum plus 3 gives the maximum, not a negative number.
void AddToBooster(Profile& profile, size_t index, int count)
{
    if (profile.boosters.size() <= index) {
        profile.boosters.resize(index + 1, 0);
    }
    int64_t sum = static_cast<int64_t>(profile.boosters[index]) + count;
    profile.boosters[index] = static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

} // namespace

PersistenceObject::~PersistenceObject()
{
    // A duplicate being destroyed must not clear the pointer to the surviving object.
    if (instance == this) {
        instance = nullptr;
    }
}

bool PersistenceObject::ClaimInstance()
{
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return false;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    // The whole hierarchy is kept by its topmost object, since DontDestroyOnLoad is given the root
    // and not this possibly nested object.
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
    // Start of the current stretch of play; OnApplicationPause measures from here.
    runTimestamp = platform::DateTime::Now();
    return true;
}

void PersistenceObject::Awake()
{
    // A second copy (a later scene carrying one) goes before it touches anything.
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    engine::Time::SetTargetFrameRate(60);
    ClaimInstance();
    StartupWork();
}

// Returns null for an empty or unknown prefab name, so an optional service is simply left out.
// `survives` keeps the new object across scene loads, unless it is already being destroyed.
engine::GameObject* PersistenceObject::Create(const std::string& prefab, bool survives)
{
    if (prefab.empty() || !engine::Resources::HasTemplate(prefab)) {
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(prefab);
    if (object != nullptr && survives && !object->IsDestroying()) {
        engine::SceneManager::DontDestroyOnLoad(object);
    }
    return object;
}

void PersistenceObject::StartupWork()
{
    Create(adsManagerPrefab, false);

    // The profile and the transactions are loaded first because the steps below change the profile
    // and report booster deltas to the database manager.
    ProfileManager& profiles = ProfileManager::instance();
    firstRunEver = profiles.Load();
    DatabaseManager::instance().LoadTransactions();
    AnalyticsProfileManager& analytics = AnalyticsProfileManager::instance();
    analytics.Load();

    Profile& profile = profiles.profile;
    if (profile.loseLiveAtStart) {
        // The last run ended while a level was being lost: the life is taken now.
        profile.loseLiveAtStart = false;
        // At zero lives nothing is taken, so the count can't go negative, but the level still
        // counts as failed.
        if (profile.lives > 0) {
            --profile.lives;
        }
        MissionsManager::ProcessLevelFailed();
        profiles.Save();
    }
    if (!profile.addMovesOnNextLevel.empty()) {
        // Each pending entry is worth one booster: three entries add 3 to booster 0 and report a
        // delta of 3. The list is cleared before the save, so the next start doesn't grant them
        // again.
        int count = static_cast<int>(profile.addMovesOnNextLevel.size());
        AddToBooster(profile, 0, count);
        DatabaseManager::instance().DeltaEvent(TQD::BOOSTER1, count);
        profile.addMovesOnNextLevel.clear();
        profiles.Save();
    }
    if (!profile.addBoostersOnNextLevel.empty()) {
        // Same settlement for the second booster, at index 1.
        int count = static_cast<int>(profile.addBoostersOnNextLevel.size());
        AddToBooster(profile, 1, count);
        DatabaseManager::instance().DeltaEvent(TQD::BOOSTER2, count);
        profile.addBoostersOnNextLevel.clear();
        profiles.Save();
    }

    SpecialOffersManager::LoadOffers();
    IAPManager::Init();

    if (HasSocialKit()) {
        platform::social::SocialKit& social = platform::social::SocialRegistry::Get();
        // An already running kit is activated now; otherwise activation waits for
        // FacebookInitCallback.
        if (social.IsInitialized()) {
            social.ActivateApp();
        } else {
            social.Init(platform::kit::Bind(engine::Ref<PersistenceObject>(this),
                                            [](PersistenceObject& self) { self.FacebookInitCallback(); }));
        }
    }

    NotificationsManager::RegisterNotificationsChannelsPlatform();

    // The analytics kit is initialised only if its prefab could be created.
    if (Create(gameAnalyticsPrefab, true) != nullptr) {
        platform::analytics::AnalyticsRegistry::Get().Initialize();
    }
    Create(secondAnalyticsPrefab, false);
    Create(webhookRewardRequestPrefab, false);
    Create(inAppReviewPrefab, true);

    AnalyticsProfile& group = analytics.profile;
    // 0 means no group has been drawn yet. A draw of 0 to 500 leaves group 1, 501 to 1000 gives
    // group 2, and the save keeps the choice for later runs.
    if (group.experiment == 0) {
        // Drawn once per installation: 0 to 1000, group B above 500.
        group.experiment = 1;
        if (engine::Random::Range(0, 1001) > 500) {
            group.experiment = 2;
        }
        analytics.Save();
        AnalyticsManager::SetCustom1(group.experiment == 1 ? "TestGroupA" : "TestGroupB");
    }

    // The editor gets its own start level here; on other platforms RunOnFirstFrame makes level 1
    // active.
    if (IsEditor()) {
        SetActiveLevel(Constans::editorStartLevel);
    }
    LevelManager::LoadDifficultyStats();
    MissionsManager::LoadMissions();
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
}

void PersistenceObject::FacebookInitCallback()
{
    platform::social::SocialKit& social = platform::social::SocialRegistry::Get();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        engine::log::Warning("PersistenceObject: the social network kit did not initialise");
    }
}

// Loads into a local first and changes name, number and definition together only on success, so a
// failed load leaves the three describing the previous level.
bool PersistenceObject::SetActiveLevel(int number)
{
    std::string name = "level" + std::to_string(number);
    std::optional<LevelDefinition> definition = LevelManager::LoadLevel(name);
    if (!definition) {
        engine::log::Error("PersistenceObject: level {} cannot be made active; level {} stays active", number,
                           levelNumber);
        return false;
    }
    levelName = std::move(name);
    levelNumber = number;
    level = std::move(definition);
    return true;
}

void PersistenceObject::Update()
{
    TimeEventsManager::Update();
    RunOnFirstFrame();
}

// Does its work once per session and returns true only on that call; `firstRunSession` is the
// latch, cleared at the end.
bool PersistenceObject::RunOnFirstFrame()
{
    if (!firstRunSession) {
        return false;
    }
    if (Create(backendPrefab, true) != nullptr) {
        // OnApplicationPause checks this before it touches the backend on resume.
        backendInitialized = true;
    }
    // Set in StartupWork from the profile load; the first-run events and timestamp belong to that
    // run alone.
    if (firstRunEver) {
        AnalyticsManager::LogFreeGoldAtStart();
        AnalyticsManager::LogFirstRun();
        ProfileManager::instance().profile.firstRunEverTimestamp = platform::DateTime::Now();
        ProfileManager::instance().Save();
    }
    if (!IsEditor()) {
        SetActiveLevel(1);
    }
    firstRunSession = false;
    return true;
}

void PersistenceObject::LateUpdate() { DatabaseManager::instance().Update(); }

void PersistenceObject::OnApplicationPause(bool paused)
{
    ProfileManager& profiles = ProfileManager::instance();
    if (paused) {
        applicationPaused = true;
        // Only time since the last resume is added: resuming resets `runTimestamp`, so 10 minutes
        // of play, an hour paused and 5 more minutes count as 15.
        platform::TimeSpan played = platform::DateTime::Now() - runTimestamp;
        // A clock set back gives a negative span: it adds nothing.
        if (played > platform::TimeSpan::Zero()) {
            profiles.profile.realPlayTime = profiles.profile.realPlayTime.Get() + played;
        }
        profiles.Save();
        NotificationsManager::SetLocalNotificationsOnApplicationPause();
        return;
    }
    runTimestamp = platform::DateTime::Now();
    applicationPaused = false;
    DatabaseManager::instance().OnResume();
    // Reconnects only if the backend was created, the profile is an online one and the connection
    // has been lost.
    if (backendInitialized && profiles.profile.onlineProfile) {
        platform::backend::BackendKit& backend = platform::backend::BackendRegistry::Get();
        if (!backend.IsConnected()) {
            backend.Reconnect();
        }
    }
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
}
