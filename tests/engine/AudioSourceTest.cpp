/*
 * Runs audio sources on a game object through the engine's frames and checks, in the headless
 * mixer, what was played and with which settings. The sources act through their own mixer
 * channels, frames move the playing time on, and the mixer's history keeps each play in order.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "support/PresentationFixture.h"

using engine::AudioSource;
using enginetest::PresentationFixture;

namespace {

class AudioSourceTest : public PresentationFixture {};

TEST_F(AudioSourceTest, SourcesPlayStopAndAreRecordedHeadless)
{
    auto* mixer = engine::audio::AudioSystem::Instance().Headless();
    ASSERT_NE(mixer, nullptr);
    // The audio system is shared by the process, so earlier plays are dropped to make the count of
    // two below exact.
    mixer->ClearHistory();
    engine::GameObject* o = engine::GameObject::Create("sound");
    auto* fx = o->AddComponent<AudioSource>();
    auto* music = o->AddComponent<AudioSource>();
    EXPECT_NE(fx->Channel(), music->Channel());
    fx->SetClip("chime");
    music->SetClip("music_calm");
    music->SetLoop(true);
    music->SetVolume(0.25f);
    fx->Play();
    music->Play();
    EXPECT_TRUE(fx->IsPlaying());
    double length = fx->Clip()->Length();
    // Frames last 1/60 s, and two spare ones cover the fraction cut off by the cast: a clip of
    // 0.51 s gives 30 + 2 frames.
    int frames = static_cast<int>(length * 60) + 2;
    for (int i = 0; i < frames; ++i) {
        engine->Step();
    }
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    music->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(mixer->Volume(music->Channel()), 0.5f);
    o->SetActive(false); // disabling stops
    EXPECT_FALSE(music->IsPlaying());

    ASSERT_EQ(mixer->History().size(), 2u);
    EXPECT_EQ(mixer->History()[0].clip, "chime");
    EXPECT_EQ(mixer->History()[1].clip, "music_calm");
    EXPECT_TRUE(mixer->History()[1].loop);
    // The history holds the volume at the moment of Play, so the later change to 0.5 does not show
    // here.
    EXPECT_FLOAT_EQ(mixer->History()[1].volume, 0.25f);

    auto* silent = o->AddComponent<AudioSource>();
    silent->SetClip("missing_clip_for_source");
    silent->Play(); // nothing to play, nothing breaks
    EXPECT_FALSE(silent->IsPlaying());
}

} // namespace
