#pragma once
// All sound effects and music: 24 shared effect channels with priority stealing, 4 reserved
// channels, per-frame clip locks and two cross-fading music channels.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/foundation/Music.h"

// Responsibility: plays the game's effects and music on a fixed set of audio channels.
class SoundManager : public engine::Component {
public:
    // First in every frame, so that a clip locked during a frame stays locked for all of it.
    static constexpr int EXECUTION_ORDER = -1000;

    using Clip = const engine::audio::AudioClip*;

    static constexpr int NORMAL_CHANNELS = 24;
    static constexpr int RESERVED_CHANNELS = 4;
    static constexpr float MUSIC_FADE_STEP = 0.05f;

    // One effect channel of the mixer.
    class SoundChannel {
    public:
        SoundChannel() = default;
        ~SoundChannel();
        SoundChannel(const SoundChannel&) = delete;
        SoundChannel& operator=(const SoundChannel&) = delete;

        // Takes a mixer channel (once); until then the channel plays nothing.
        void Open();
        void Play(Clip clip, bool priority, double now);
        void Stop();
        bool IsPlaying() const;
        double StartTime() const { return startTime; }
        bool Priority() const { return priority; }
        int MixerChannel() const { return channel; }

    private:
        int channel = -1;
        double startTime = 0.0;
        bool priority = false;
    };

    // One looping music channel with its fade and its temporary mute.
    class MusicChannel {
    public:
        MusicChannel() = default;
        ~MusicChannel();
        MusicChannel(const MusicChannel&) = delete;
        MusicChannel& operator=(const MusicChannel&) = delete;

        void Open();
        void Play(const Music& music);
        void Stop() { volumeDPer = 0.0f; }
        void MuteForSeconds(double seconds, double now);
        void Update(float frameTime, double now, bool musicEnabled, float globalMusicVolume);
        int MixerChannel() const { return channel; }

        float volumePer = 0.0f;
        float volumeDPer = 0.0f;
        float extraMutePer = 1.0f;
        float extraMuteDPer = 1.0f;
        double extraMuteStartTime = 0.0;
        double extraMuteTimer = 0.0;
        float clipVolume = 1.0f;
        bool playing = false;
        float sourceVolume = 0.0f;

    private:
        int channel = -1;
    };

    // The one sound manager, while it exists.
    static SoundManager* instance;

    SoundManager();
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The 24 normal, 4 reserved and 2 music channels, in this order; only the instance has them.
    void CreateChannels();
    // Registers the game's clips with the synthesiser and looks them all up; done by the constructor.
    void LoadClips();

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // One frame, before anything else plays: clears the locks and steps the music.
    void Tick(float frameTime, double now);

    void PlaySound(Clip clip, bool priority = false);
    void PlaySoundOnReservedChannel(Clip clip, int reservedChannel, bool breakChannel);
    void LockSoundForThisFrame(Clip clip);
    void PlayMusic(const Music& music);
    void StopMusic();
    void MuteActMusicForSeconds(double seconds);

    // Where the player's settings are read: the profile's switches (tests may replace them).
    std::function<bool()> soundEnabled;
    std::function<bool()> musicEnabled;

    std::array<SoundChannel, NORMAL_CHANNELS> normalChannels;
    std::array<SoundChannel, RESERVED_CHANNELS> reservedChannels;
    std::array<MusicChannel, 2> musicChannels;
    std::vector<Clip> lockedClips;
    int actMusicChannel = 0;
    float globalMusicVolume = 1.0f;

    // Named clips.
    Clip uiButton = nullptr, windowApear = nullptr, chipDrop = nullptr, match = nullptr, badMove = nullptr,
         objectiveCharger = nullptr, liner = nullptr, bomb = nullptr, rainbow = nullptr, selectPowerup = nullptr,
         pwpHammer = nullptr, pwpShuffler = nullptr, pwpClonner = nullptr, starApear = nullptr, ice = nullptr,
         cage = nullptr, goldTile = nullptr, levelCompleted = nullptr, levelSummaryStar1 = nullptr,
         levelSummaryStar2 = nullptr, levelSummaryStar3 = nullptr, outOfMoves = nullptr, finisherCharger = nullptr,
         mapStarFly = nullptr, mapStarFinish = nullptr, takePhoto = nullptr, photoSelect = nullptr,
         claimReward = nullptr, monsterDeath = nullptr, ivyGrowth = nullptr, reward = nullptr, tornado = nullptr,
         liveApear = nullptr, levelSummaryWindow = nullptr, powerupCharged = nullptr;
    std::array<Clip, 6> matchAnimals{};
    std::array<Clip, 3> caption{};

    // Named musics.
    Music map, level1, level2, level3;

protected:
    // A second sound manager destroys its object; the first survives scene changes.
    void Awake() override;
    void Update() override;

private:
    double now = 0.0;
};
