#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/SoundManager.h"
#include "game/support/ButtonClicker.h"
#include "game/support/FlowFixture.h"
#include "game/windows/level/WindowLevelSummary.h"

namespace {

class WindowLevelSummaryTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {540, 960};
        summary = WindowLevelSummary::Build(canvas);
    }

    bool Shown(const std::string& path) const { return engine::GameObject::Find("Canvas/WindowLevelSummary/Area/" + path) != nullptr; }

    engine::GameObject* canvas = nullptr;
    WindowLevelSummary* summary = nullptr;
};

TEST_F(WindowLevelSummaryTest, Badges)
{
    struct Case {
        const char* what;
        int points;
        int bestScore;
        int oldBestScore;
        bool bestShown;
        bool smallBadge;
        bool oldScore;
        bool bigBadge;
    };
    const Case cases[] = {
        {"worse than the record", 1500, 5000, 5000, true, false, false, false},
        {"equal to the old best", 3000, 3000, 3000, false, true, true, false},
        {"a new best", 4000, 4000, 3000, false, true, true, false},
        {"first win, no old score", 2500, 2500, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        summary->Prepare(12, c.oldBestScore == 0, 1, 2, c.points, c.bestScore, 2, c.oldBestScore);
        summary->Open();
        engine->Step();
        EXPECT_EQ(Shown("BestScore"), c.bestShown);
        EXPECT_EQ(Shown("BestStars"), c.bestShown);
        EXPECT_EQ(Shown("NewHighscore"), c.smallBadge);
        EXPECT_EQ(Shown("LastBestScore"), c.oldScore);
        EXPECT_EQ(Shown("NewHighscoreBig"), c.bigBadge);
        summary->GetGameObject()->SetActive(false);
        engine::GameObject* big = summary->GetGameObject()->FindChild("Area/NewHighscoreBig");
        big->SetActive(false); // as the scene sets it
    }
}

TEST_F(WindowLevelSummaryTest, StarsAppearOneAfterAnotherWithTheirSounds)
{
    auto* mixer = engine::audio::AudioSystem::Instance().Headless();
    ASSERT_NE(mixer, nullptr);
    mixer->ClearHistory();
    summary->Prepare(12, false, 1, 3, 3100, 3100, 3, 1200);
    summary->Open();
    // Continue is refused while a star is due or appearing.
    gametest::ButtonClicker::Click(*engine, "Canvas/WindowLevelSummary/Area/Continue");
    EXPECT_FALSE(summary->StarsDone());
    int frames = 0;
    std::vector<int> startedAt;
    while (!summary->StarsDone() && frames < 600) {
        engine->Step();
        ++frames;
        size_t shown = 0;
        for (const auto& star : summary->star) {
            shown += star->ActiveSelf() ? 1 : 0;
        }
        if (shown > startedAt.size()) {
            startedAt.push_back(frames);
        }
    }
    ASSERT_TRUE(summary->StarsDone());
    ASSERT_EQ(startedAt.size(), 3u);
    // About 600 ms apart.
    EXPECT_NEAR(startedAt[1] - startedAt[0], 37, 2);
    EXPECT_NEAR(startedAt[2] - startedAt[1], 37, 2);
    EXPECT_EQ(mixer->Count("levelSummaryStar1"), 1);
    EXPECT_EQ(mixer->Count("levelSummaryStar2"), 1);
    EXPECT_EQ(mixer->Count("levelSummaryStar3"), 1);
    EXPECT_TRUE(summary->starParticles[2]->IsPlaying());
    EXPECT_FALSE(summary->starParticles[0]->IsPlaying());
}

TEST_F(WindowLevelSummaryTest, NoStarsMeansTheMissionStepRightAfterTheOpenClip)
{
    summary->Prepare(12, false, 0, 0, 100, 5000, 3, 5000);
    summary->Open();
    engine->RunFrames(30);
    EXPECT_TRUE(summary->StarsDone());
    EXPECT_TRUE(summary->MissionChecked());
    EXPECT_FALSE(Shown("Stars/Slot1/Star"));
}

} // namespace
