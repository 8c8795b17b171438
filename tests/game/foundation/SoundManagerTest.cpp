/*
 * Checks SoundManager against the headless mixer, whose history shows what was started and on
 * which channel. A test calls the manager, moves time with Frame() and then reads the mixer's
 * counts and the manager's own channel records. Frame() feeds one simulated clock to both sides,
 * so fades, mutes and locks need no real waiting. The last test lets falling Chip objects trigger
 * the sounds and checks how a board spaces them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/board/BoardController.h"
#include "game/board/Chip.h"
#include "game/foundation/SoundManager.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class SoundManagerTest : public ::testing::Test {
protected:
    // The audio system must run before the manager is built, because the manager already holds its
    // mixer channels when SetUp ends. Clearing the history last makes the counts start from zero.
    void SetUp() override
    {
        engine::audio::AudioSystem::Instance().Start(true);
        sound = std::make_unique<SoundManager>();
        mixer = engine::audio::AudioSystem::Instance().Headless();
        ASSERT_NE(mixer, nullptr);
        mixer->ClearHistory();
    }
    void TearDown() override { sound.reset(); }

    // Moves the clock, then the mixer, then the manager, so that Tick sees which sounds have ended
    // by this same frame.
    void Frame()
    {
        now += FRAME;
        mixer->Advance(FRAME);
        sound->Tick(FRAME, now);
    }

    std::unique_ptr<SoundManager> sound;
    engine::audio::HeadlessAudioBackend* mixer = nullptr;
    double now = 0.0;
};

TEST_F(SoundManagerTest, ASecondManagerIsDestroyedBeforeItTakesAnyChannel)
{
    engine::Engine engine;
    auto& audio = engine::audio::AudioSystem::Instance();
    // Taking and returning a channel shows which number the mixer hands out next. Had the
    // duplicate kept a channel, the same probe afterwards would give another number.
    const int probe = audio.AcquireChannel();
    audio.ReleaseChannel(probe);

    engine::GameObject* object = engine::GameObject::Create("Sound");
    SoundManager* second = object->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::instance, sound.get());
    EXPECT_TRUE(object->IsDestroyRequested());
    for (const SoundManager::SoundChannel& channel : second->normalChannels) {
        EXPECT_EQ(channel.MixerChannel(), -1);
    }
    EXPECT_EQ(second->musicChannels[0].MixerChannel(), -1);
    const int next = audio.AcquireChannel();
    audio.ReleaseChannel(next);
    EXPECT_EQ(next, probe) << "no mixer channel was taken by the duplicate";
    // The instance itself holds its 30 channels, in order: normal, reserved, music.
    EXPECT_LT(sound->normalChannels[23].MixerChannel(), sound->reservedChannels[0].MixerChannel());
    EXPECT_LT(sound->reservedChannels[3].MixerChannel(), sound->musicChannels[0].MixerChannel());
}

TEST_F(SoundManagerTest, FullChannelsDropOrdinaryEffectsAndPriorityStealsTheEarliestOrdinaryOne)
{
    SoundManager::Clip longClip = sound->tornado; // long enough to outlast these frames
    // Only the first sound has priority. The frame between calls sets the starts 1/60 s apart, so
    // the ordinary sounds have a clear earliest one; all 24 starts take 0.4 s, which the clip must
    // outlast.
    for (int i = 0; i < SoundManager::NORMAL_CHANNELS; ++i) {
        sound->PlaySound(longClip, i == 0);
        Frame();
    }
    EXPECT_EQ(mixer->Count("tornado"), 24);
    sound->PlaySound(sound->match);
    EXPECT_EQ(mixer->Count("match"), 0) << "no free channel: dropped";

    sound->PlaySound(sound->starApear, true);
    ASSERT_EQ(mixer->Count("starApear"), 1);
    // Channel 0 holds a priority sound, so channel 1 (the earliest ordinary one) is taken.
    EXPECT_EQ(mixer->History().back().channel, sound->normalChannels[1].MixerChannel());
    EXPECT_TRUE(sound->normalChannels[1].Priority());

    // 22 more priority sounds take channels 2 to 23; with the one on channel 1 that makes 23,
    // while channel 0 keeps its priority tornado.
    for (int i = 2; i < SoundManager::NORMAL_CHANNELS; ++i) {
        sound->PlaySound(sound->starApear, true);
    }
    EXPECT_EQ(mixer->Count("starApear"), 23);
    sound->PlaySound(sound->starApear, true);
    EXPECT_EQ(mixer->Count("starApear"), 23) << "every channel holds a priority sound: dropped";
}

TEST_F(SoundManagerTest, ReservedChannelsCutOffOnlyWhenAskedAndLocksLastOneFrame)
{
    sound->PlaySoundOnReservedChannel(sound->tornado, 2, false);
    sound->PlaySoundOnReservedChannel(sound->match, 2, false);
    EXPECT_EQ(mixer->Count("match"), 0);
    sound->PlaySoundOnReservedChannel(sound->match, 2, true);
    EXPECT_EQ(mixer->Count("match"), 1);
    sound->PlaySoundOnReservedChannel(sound->match, 4, true);
    EXPECT_EQ(mixer->Count("match"), 1) << "no such reserved channel";

    sound->PlaySound(sound->ice);
    // The lock refuses further plays of this clip until the Tick in Frame() lifts it, so the
    // second call adds nothing and the third makes the count 2.
    sound->LockSoundForThisFrame(sound->ice);
    sound->PlaySound(sound->ice);
    EXPECT_EQ(mixer->Count("ice"), 1);
    Frame();
    sound->PlaySound(sound->ice);
    EXPECT_EQ(mixer->Count("ice"), 2);
}

TEST_F(SoundManagerTest, SoundOffStartsNothingButLetsPlayingEffectsFinish)
{
    sound->PlaySound(sound->tornado);
    sound->soundEnabled = [] { return false; };
    sound->PlaySound(sound->match);
    sound->PlaySoundOnReservedChannel(sound->match, 0, true);
    EXPECT_EQ(mixer->Count("match"), 0);
    EXPECT_TRUE(sound->normalChannels[0].IsPlaying());
}

TEST_F(SoundManagerTest, MusicCrossFadesOverTwentyFramesAndComesBackAfterAMute)
{
    sound->PlayMusic(sound->map);
    for (int i = 0; i < 25; ++i) {
        Frame();
    }
    // The two music channels take turns: the first track lands on index 1, the next on index 0.
    SoundManager::MusicChannel& first = sound->musicChannels[1];
    EXPECT_EQ(first.volumePer, 1.0f);
    EXPECT_NEAR(first.sourceVolume, sound->map.volume, 1e-5f);

    sound->PlayMusic(sound->level1);
    SoundManager::MusicChannel& second = sound->musicChannels[0];
    Frame();
    EXPECT_GT(first.volumePer, 0.9f) << "the old music fades, it is not cut";
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(first.volumePer, 0.0f);
    EXPECT_FALSE(first.playing);
    EXPECT_FALSE(mixer->IsPlaying(first.MixerChannel()));
    EXPECT_EQ(second.volumePer, 1.0f);

    sound->MuteActMusicForSeconds(3.5);
    Frame();
    EXPECT_EQ(second.sourceVolume, 0.0f);
    int frames = 0;
    // The cap of 600 frames turns a mute that never lifts into a failed check instead of an
    // endless loop.
    while (second.extraMutePer < 1.0f && frames < 600) {
        Frame();
        ++frames;
    }
    // 3.5 s of mute plus a 20-frame fade back is about 3.83 s, or 230 frames; 3 frames either way
    // are accepted.
    EXPECT_NEAR(frames * FRAME, 3.5 + 20 * FRAME, 3 * FRAME);

    sound->musicEnabled = [] { return false; };
    Frame();
    Frame();
    EXPECT_EQ(second.sourceVolume, 0.0f);
    EXPECT_TRUE(second.playing) << "music off silences without stopping";
}

TEST_F(SoundManagerTest, PiecesLandingWithinAFifthOfASecondMakeOneLandingSound)
{
    BoardController board;
    std::vector<std::unique_ptr<Chip>> chips;
    for (int i = 0; i < 3; ++i) {
        chips.push_back(std::make_unique<Chip>(&board, 1, static_cast<float>(i), 1.0f));
        chips.back()->MoveTo({static_cast<float>(i), 0.0f, 0.0f}, Chip::MOVE_DOWN, DIRECTION::DOWN);
    }
    for (int f = 0; f < 40; ++f) {
        Frame();
        for (auto& chip : chips) {
            chip->Update(FRAME, now);
        }
    }
    EXPECT_EQ(mixer->Count("chipDrop"), 1);

    // Each board keeps its own spacing: one board's landing does not silence another's.
    BoardController one;
    BoardController other;
    Chip a(&one, 2, 0.0f, 1.0f);
    Chip b(&other, 2, 0.0f, 1.0f);
    a.MoveTo({0.0f, 0.0f, 0.0f}, Chip::MOVE_DOWN, DIRECTION::DOWN);
    b.MoveTo({0.0f, 0.0f, 0.0f}, Chip::MOVE_DOWN, DIRECTION::DOWN);
    for (int f = 0; f < 13; ++f) {
        Frame();
        a.Update(FRAME, now);
        b.Update(FRAME, now);
    }
    // One from the three chips above plus one from each of the two boards.
    EXPECT_EQ(mixer->Count("chipDrop"), 3);

    // The spacing runs on the fixed-step clock: a landing 13 frames (0.217 s of game time) after
    // one at 0.1 s is only 10 whole 0.02 s steps later, so it stays silent; a frame on it sounds.
    BoardController spaced;
    spaced.dropSoundTime = 0.1;
    Chip landing(&spaced, 3, 0.0f, 0.0f);
    for (int frame : {19, 20}) {
        // Set again in both rounds, so each is a fresh landing. Frame 19 is 0.3167 s, counts as
        // 0.30 and lies 0.20 after the last sound: silent. Frame 20 is 0.3333 s, counts as 0.32
        // and sounds.
        landing.state = Chip::STATE_BOUNCE;
        landing.playDropSound = true;
        landing.Update(0.0f, frame / 60.0);
    }
    EXPECT_EQ(mixer->Count("chipDrop"), 4);
    EXPECT_NEAR(spaced.dropSoundTime, 0.32, 1e-9);
}

} // namespace
