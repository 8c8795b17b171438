/*
 * Checks the sound path from recipe to channel: the synthesiser turns recipes into samples, the
 * audio system hands out clips by name and channels by number, and the backends play them. Playing
 * time moves only when Update or Advance is called with a number of seconds, so no test has to
 * wait for real sound. The audio system is a process-wide instance, which is why channels taken
 * here are given back and prepared clips are cleared.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Log.h"
#include "support/QuietLog.h"

using namespace engine::audio;

namespace {

TEST(AudioSystemTest, SynthesiserMakesBoundedDeterministicClips)
{
    SoundRecipe chord = SoundRecipe::Tone({261.6f, 329.6f, 392.0f}, 0.2f, Wave::TRIANGLE, 0.9f);
    AudioClip a = Synthesiser::Make("chord", chord);
    AudioClip b = Synthesiser::Make("chord", chord);
    EXPECT_EQ(a.Samples(), b.Samples());
    // The release of the notes rings on after the 0.2 s tone, so it adds to the length.
    EXPECT_NEAR(a.Length(), 0.2 + chord.notes[0].release, 0.01);
    int16_t peak = 0;
    for (int16_t s : a.samples) {
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    }
    // The lower limit proves the chord is not near silence; the upper one keeps it below the
    // 16-bit maximum of 32767, so three notes added together must not overflow.
    EXPECT_GT(peak, 3000);
    EXPECT_LE(peak, 32000);
    // The last frame is faded to silence (no click).
    EXPECT_EQ(a.samples.back(), 0);

    const SoundRecipe* music = SoundCatalogue::Find("music_calm");
    ASSERT_NE(music, nullptr);
    AudioClip loop = Synthesiser::Make("music_calm", *music);
    EXPECT_TRUE(loop.loopable);
    // A loop lasts exactly its beats, with no release added, so that it joins up in time: 16 beats
    // at a tempo of 120 would be 8 seconds.
    EXPECT_NEAR(loop.Length(), music->loopBeats * 60.0 / music->tempo, 0.001);
}

TEST(AudioSystemTest, HeadlessBackendKeepsStateAndRecordsPlays)
{
    AudioSystem& audio = AudioSystem::Instance();
    audio.Start(true);
    HeadlessAudioBackend* mixer = audio.Headless();
    ASSERT_NE(mixer, nullptr);
    EXPECT_GE(mixer->ChannelCount(), 30);

    const AudioClip* pop = audio.Clip("pop");
    const AudioClip* music = audio.Clip("music_bright");
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(music, nullptr);
    int fx = audio.AcquireChannel();
    int bg = audio.AcquireChannel();
    EXPECT_NE(fx, bg);
    mixer->Play(fx, *pop, 0.5f, false);
    mixer->Play(bg, *music, 0.8f, true);
    EXPECT_TRUE(mixer->IsPlaying(fx));
    // The step is slightly longer than the clip, so rounding cannot leave the one-shot still
    // playing.
    audio.Update(pop->Length() + 0.01);
    EXPECT_FALSE(mixer->IsPlaying(fx)); // a one-shot ends after its length
    audio.Update(100.0);
    EXPECT_TRUE(mixer->IsPlaying(bg)); // a loop keeps going
    mixer->Stop(bg);
    EXPECT_FALSE(mixer->IsPlaying(bg));

    // The history is not cleared in this test, so the count also depends on there being no plays
    // recorded before it.
    ASSERT_EQ(mixer->History().size(), 2u);
    EXPECT_EQ(mixer->History()[0].clip, "pop");
    EXPECT_FLOAT_EQ(mixer->History()[0].volume, 0.5f);
    EXPECT_TRUE(mixer->History()[1].loop);
    EXPECT_EQ(mixer->Count("pop"), 1);
    audio.ReleaseChannel(fx);
    // The other channel is still held, so the free one must be handed out again. This call takes
    // it once more, hence the second release below.
    EXPECT_EQ(audio.AcquireChannel(), fx); // a released channel is reused
    audio.ReleaseChannel(fx);
    audio.ReleaseChannel(bg);
}

// Prepared at start-up, clips are made on worker threads: their lengths are known at once and their
// samples are the ones made in place.
TEST(AudioSystemTest, PreparedClipsMatchClipsMadeInPlace)
{
    AudioSystem& audio = AudioSystem::Instance();
    // Clips made by earlier tests are dropped, so Prepare has to set up every one of them anew.
    audio.ClearClips();
    audio.Prepare();
    for (const std::string& name : SoundCatalogue::Names()) {
        SCOPED_TRACE(name);
        const AudioClip* clip = audio.Clip(name);
        ASSERT_NE(clip, nullptr);
        AudioClip inPlace = Synthesiser::Make(name, *SoundCatalogue::Find(name));
        // The frame count is compared before the samples are asked for, as it must be right even
        // while a worker is still making the clip.
        EXPECT_EQ(clip->Frames(), inPlace.Frames());
        EXPECT_EQ(clip->Samples(), inPlace.Samples());
        // Once Samples has returned the real data, the clip must count as ready.
        EXPECT_TRUE(clip->IsReady());
    }
    audio.ClearClips();
}

// A clip still in the making when played starts once it is ready; its channel counts as playing
// meanwhile, and a stop before then means it never starts.
TEST(AudioSystemTest, MixerStartsAClipInTheMakingWhenItIsReady)
{
    MixerAudioBackend mixer;
    if (!mixer.Open()) {
        GTEST_SKIP() << "no audio driver (the tests run with SDL_AUDIODRIVER=dummy)";
    }
    mixer.SetChannelCount(4);
    SoundRecipe recipe = SoundRecipe::Tone({440.0f}, 0.5f);
    // The job writes through a reference to the clip, so the clip must stay where it is until the
    // job has run. That is why the clips are named variables filled in place.
    auto makeLater = [&recipe](AudioClip& clip) {
        clip.name = "later";
        // The length is set at once, while the samples follow only when the job runs.
        clip.frameCount = Synthesiser::FrameCount(recipe);
        // The job is not given to a worker pool, so it runs only when Finish is called. This lets
        // the test decide exactly when a clip becomes ready.
        clip.making = std::make_shared<engine::BackgroundJob>([&clip, &recipe] { clip.samples = Synthesiser::Make("later", recipe).samples; });
    };
    AudioClip later;
    AudioClip stopped;
    makeLater(later);
    makeLater(stopped);
    mixer.Play(0, later, 1.0f, true);
    mixer.Play(1, stopped, 1.0f, true);
    // With the clip unfinished, Advance must neither wait for it nor run its job, as the IsReady
    // check below shows.
    mixer.Advance(0.016);
    EXPECT_TRUE(mixer.IsPlaying(0));
    EXPECT_FALSE(later.IsReady());
    mixer.Stop(1);
    later.making->Finish();
    stopped.making->Finish();
    // The first Advance after the jobs are done is where a waiting clip can start; the one stopped
    // earlier must stay silent although its samples now exist.
    mixer.Advance(0.016);
    EXPECT_TRUE(mixer.IsPlaying(0)) << "started, looping";
    EXPECT_FALSE(mixer.IsPlaying(1));
    // The clips are declared after the mixer and so are destroyed before it; the loop is stopped
    // while its samples still exist.
    mixer.Stop(0);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(AudioSystemTest, UnknownClipIsNullAndLoggedOnce)
{
    engine::log::Capture capture;
    QuietLog quiet;
    // The name must be new to the process, since a miss is logged only the first time.
    EXPECT_EQ(AudioSystem::Instance().Clip("no_such_clip"), nullptr);
    EXPECT_EQ(AudioSystem::Instance().Clip("no_such_clip"), nullptr);
    int count = 0;
    for (auto& [level, line] : capture.Lines()) {
        count += line.find("no_such_clip") != std::string::npos;
    }
    EXPECT_EQ(count, 1);
}

} // namespace
