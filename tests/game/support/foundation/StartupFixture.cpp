/*
 * Builds a start-up environment from recording kits and a journalling file layer, and lets a test
 * run the game through several launches. SetUp resets the state that lives as long as the process,
 * then installs the kits; Start loads the start-up scene and steps frames. Stop and MakeEngine
 * replace the engine and process state but leave the kits, file layers and journal in place, so
 * one journal covers the runs before and after a Restart. TearDown detaches what the registries
 * and singletons hold before the fixture's members go.
 */
#include "game/support/foundation/StartupFixture.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "game/board/CoreGameScene.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/foundation/StartupScene.h"
#include "game/foundation/TitleScreenScene.h"
#include "game/services/AnalyticsProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/SecondAnalyticsObject.h"
#include "game/shop/IAPManager.h"
#include "platform/ads/AdsRegistry.h"
#include "platform/analytics/AnalyticsRegistry.h"
#include "platform/http/HttpRegistry.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/kit/KitQueue.h"
#include "platform/kit/KitSystem.h"
#include "platform/notifications/NotificationsRegistry.h"
#include "platform/social/SocialRegistry.h"
#include "platform/store/StoreRegistry.h"

namespace gametest {

void StartupFixture::SetUp()
{
    // The base goes first because the kit system below is installed on the engine it provides.
    FlowFixture::SetUp();
    // File reads and saves join the kits' lines in one list, which lets a test check their order
    // relative to each other.
    files.journal = &journal.lines;
    ResetProcessState();
    InstallKits();
    platform::kit::KitSystem::Install(*engine);
    // No request leaves the test: the title's version check gets no answer unless a test scripts one.
    auto scripted = std::make_unique<platform::http::ScriptedHttpClient>();
    // The registry takes ownership, so this pointer is only borrowed, like the ones InstallKits
    // keeps, and must not be used once the registry is cleared.
    http = scripted.get();
    platform::http::HttpRegistry::Set(std::move(scripted));
    StartupScene::Register();
    TitleScreenScene::Register();
    CoreGameScene::Register();
}

void StartupFixture::TearDown()
{
    // The engine goes while the kits and file layers are still set, so objects that use them
    // during destruction still find them.
    engine.reset();
    StartupScene::RegisterTemplates(); // drops the journal wrappers, which hold this fixture
    ResetProcessState();
    // The managers outlive the fixture and were given the address of its files member, so they
    // must let go of it before that member is destroyed.
    ProfileManager::instance().SetFileLayer(nullptr);
    DatabaseManager::instance().SetFileLayer(nullptr);
    AnalyticsProfileManager::instance().SetFileLayer(nullptr);
    NotificationsManager::SetFileLayer(nullptr);
    platform::ads::AdsRegistry::Set(nullptr);
    platform::store::StoreRegistry::Set(nullptr);
    platform::social::SocialRegistry::Set(nullptr);
    platform::notifications::NotificationsRegistry::Set(nullptr);
    platform::notifications::NotificationsRegistry::SetPush(nullptr);
    platform::analytics::AnalyticsRegistry::Set(nullptr);
    platform::analytics::AnalyticsRegistry::SetEvents(nullptr);
    platform::http::HttpRegistry::Set(nullptr);
    FlowFixture::TearDown();
}

// Puts back singletons and statics that would otherwise carry over from the previous test or run.
// The kits and file layers are not touched, which is why Stop can call this in the middle of a
// test.
void StartupFixture::ResetProcessState()
{
    IAPManager::Reset();
    SecondAnalyticsObject::wasInitialized = false;
    Fader::firstRun = true;
    StartupScene::SetChosenLevel(std::nullopt);
    StartupScene::SetChosenLevelDefinition(std::nullopt);
    StartupScene::SetChosenScene({});
    // Callbacks still queued from an earlier run must not be delivered into the next one, where
    // the objects they refer to may be gone.
    platform::kit::KitQueue::Main().Clear();
    ProfileManager::instance().ClearProfile();
    AnalyticsProfileManager::instance().profile = AnalyticsProfile{};
    DatabaseManager::instance().transactions = TransactionsQueue{};
}

void StartupFixture::InstallKits()
{
    // All four save files' owners share one layer, so their reads and saves land in the journal in
    // the order they happen.
    ProfileManager::instance().SetFileLayer(&files);
    DatabaseManager::instance().SetFileLayer(&files);
    AnalyticsProfileManager::instance().SetFileLayer(&files);
    NotificationsManager::SetFileLayer(&files);

    auto adsKit = std::make_unique<fixtures::RecordingAdsKit>(journal);
    // Taken before the move below, which leaves the unique_ptr empty; the same steps repeat for
    // each kit.
    ads = adsKit.get();
    platform::ads::AdsRegistry::Set(std::move(adsKit));
    auto storeKit = std::make_unique<fixtures::RecordingStoreKit>(journal);
    store = storeKit.get();
    platform::store::StoreRegistry::Set(std::move(storeKit));
    auto socialKit = std::make_unique<fixtures::RecordingSocialKit>(journal);
    social = socialKit.get();
    platform::social::SocialRegistry::Set(std::move(socialKit));
    auto notificationsKit = std::make_unique<fixtures::RecordingNotificationsKit>(journal);
    notifications = notificationsKit.get();
    platform::notifications::NotificationsRegistry::Set(std::move(notificationsKit));
    auto pushChannel = std::make_unique<fixtures::RecordingPushChannel>(journal);
    push = pushChannel.get();
    platform::notifications::NotificationsRegistry::SetPush(std::move(pushChannel));
    auto analyticsKit = std::make_unique<fixtures::JournalAnalyticsKit>(journal);
    analytics = analyticsKit.get();
    platform::analytics::AnalyticsRegistry::Set(std::move(analyticsKit));
    auto eventsKit = std::make_unique<platform::analytics::RecordingEventAnalyticsKit>();
    events = eventsKit.get();
    platform::analytics::AnalyticsRegistry::SetEvents(std::move(eventsKit));
}

// Makes the engine for a Restart: headless, 540x960 and without building art. The kit system has
// to be installed again because it is attached to one engine, while the kits themselves stay from
// SetUp.
void StartupFixture::MakeEngine()
{
    engine::EngineOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    engine = std::make_unique<engine::Engine>(options);
    engine::PresentationOptions p;
    p.buildArt = false;
    engine::Presentation::Install(*engine, p);
    platform::kit::KitSystem::Install(*engine);
    StartupScene::Register();
    TitleScreenScene::Register();
    CoreGameScene::Register();
}

void StartupFixture::JournalTemplates()
{
    for (const char* name : {StartupScene::ADS_MANAGER, StartupScene::GAME_ANALYTICS, StartupScene::SECOND_ANALYTICS,
                             StartupScene::BACKEND, StartupScene::WEBHOOK}) {
        const engine::Resources::TemplateFactory* found = engine::Resources::FindTemplate(name);
        if (found == nullptr) {
            continue;
        }
        // The factory is copied because registering under the same name replaces the entry that
        // found points to. The wrapper calls this copy; looking the name up again would find the
        // wrapper itself.
        engine::Resources::TemplateFactory real = *found;
        std::string line = std::string("make ") + name;
        // The wrapper captures the fixture, so it must not stay registered after TearDown. Calling
        // JournalTemplates twice wraps the wrapper, and each object made then writes its line
        // twice.
        engine::Resources::RegisterTemplate(name, [this, real, line] {
            journal.Add(line);
            return real();
        });
    }
}

void StartupFixture::Start(int frames)
{
    engine::SceneManager::LoadScene(StartupScene::NAME);
    Step(frames);
}

void StartupFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        engine->Step();
    }
}

void StartupFixture::Stop()
{
    // Allows Restart or a second Stop after the engine has already gone.
    if (!engine) {
        return;
    }
    // The quit is delivered while the engine and the profile are still intact, so its handlers see
    // the state the game ended with; resetting first would show them a cleared profile.
    engine->DeliverQuit();
    engine.reset();
    ResetProcessState();
}

void StartupFixture::Restart(int frames)
{
    Stop();
    MakeEngine();
    Start(frames);
}

} // namespace gametest
