/*
 * Gives each test its own engine, data folder and clocks, and puts process-wide state back to a
 * known start. SetUp points the application settings at a fresh folder before it makes the engine,
 * then installs the clock sources and clears the profile and static tables. TearDown destroys the
 * engine first, then removes the clock sources, restores the settings and deletes the folder.
 */
#include "game/support/FlowFixture.h"

#include <string>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Screen.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/level/Caption.h"
#include "game/map/MissionsManager.h"
#include "game/services/AnalyticsProfileManager.h"

namespace gametest {

void FlowFixture::SetUp()
{
    // The process id keeps test processes that run side by side apart, and the test name separates
    // tests within one process. Removing the folder before creating it clears anything an earlier
    // run left under the same name.
    folder = std::filesystem::temp_directory_path() /
             (std::string("flow-test-") + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The settings are process-wide, so the old ones are kept here for TearDown to restore.
    previous = engine::Application::Settings();
    engine::ApplicationSettings settings = previous;
    settings.dataDir = folder.string();
    settings.platform = engine::PlatformKind::ANDROID;
    engine::Application::Configure(settings);
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    engine::EngineOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    engine = std::make_unique<engine::Engine>(options);
    engine::PresentationOptions p;
    p.buildArt = false;
    engine::Presentation::Install(*engine, p);
    // Both sources capture this fixture and read its members on each call, so a change to now or
    // realTime shows at once. They must be removed in TearDown, before the fixture is destroyed.
    platform::DateTime::SetNowSource([this] { return now; });
    engine::Time::SetRealTimeSource([this] { return realTime; });
    ProfileManager::instance().ClearProfile();
    Caption::index = 0; // the praise captions' place carries over within a process only
    AnalyticsProfileManager::instance().profile = AnalyticsProfile{};
    AnalyticsProfileManager::instance().SetFileLayer(nullptr);
    Fader::firstRun = true;
    // The mission tables are loaded by the start-up flow and kept for the process: each test starts
    // without them, as a fresh process does, and loads them itself when it needs them.
    MissionsManager::missionsList = MissionsList();
    MissionsManager::rewardsList = RewardsSetsList();
    MissionsManager::afterRewardsGranted = nullptr;
}

void FlowFixture::TearDown()
{
    // The engine goes while the clocks, settings and data folder it was made with are still in
    // place.
    engine.reset();
    engine::Time::SetRealTimeSource(nullptr);
    platform::DateTime::SetNowSource(nullptr);
    engine::Application::Configure(previous);
    std::filesystem::remove_all(folder);
}

TestPersistence* FlowFixture::MakePersistence()
{
    return engine::GameObject::Create("PersistenceObject")->AddComponent<TestPersistence>();
}

} // namespace gametest
