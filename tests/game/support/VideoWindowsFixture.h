#pragma once
// Test support for the level-flow and map windows that offer rewarded videos: a recording advertising
// kit whose callbacks the test makes, the advertising manager, the cross-scene object on level 20, a
// 540x960 window canvas and a profile with no coins, no boosters and the refill clock started now.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/AdsManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/support/services/RecordingKits.h"
#include "platform/ads/AdsRegistry.h"

namespace gametest {

class VideoWindowsFixture : public FlowFixture {
protected:
    explicit VideoWindowsFixture(int lives) : startLives(lives) {}

    void SetUp() override
    {
        FlowFixture::SetUp();
        auto kit = std::make_unique<fixtures::RecordingAdsKit>(journal);
        ads = kit.get();
        platform::ads::AdsRegistry::Set(std::move(kit));
        manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        persistence = MakePersistence();
        persistence->levelNumber = 20;
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        ::Profile& p = Profile();
        p.lives = startLives;
        p.coins = 0;
        p.boosters.assign(5, 0);
        p.loseLiveTimestamp = now;
        p.unlimitedLivesTimestamp = now.AddSeconds(-10);
    }
    void TearDown() override
    {
        platform::ads::AdsRegistry::Set(nullptr);
        FlowFixture::TearDown();
    }

    static ::Profile& Profile() { return ProfileManager::instance().profile; }
    // Frames of `dt` seconds each, the clocks advanced before each.
    void Frames(int n = 1, double dt = 1.0 / 60)
    {
        for (int i = 0; i < n; ++i) {
            Advance(dt);
            engine->Step();
        }
    }
    // A player's tap on the button at that path below the canvas.
    bool Click(const std::string& path) { return ButtonClicker::Click(*engine, "Canvas/" + path); }

    const int startLives;
    fixtures::KitJournal journal;
    fixtures::RecordingAdsKit* ads = nullptr;
    AdsManager* manager = nullptr;
    TestPersistence* persistence = nullptr;
    engine::GameObject* canvas = nullptr;
};

} // namespace gametest
