/*
 * Plays effects and music over mixer channels held by one instance that survives scene loads.
 * Construction registers the synthesised effects by name and then looks up the clips. PlaySound
 * takes the first idle normal channel, reserved channels are addressed by index, and music
 * alternates between two channels so that one piece can fade out while the next fades in. Each
 * Tick stores the game time that later calls use as their timestamp, lifts the clip locks and
 * advances the fades. The sound and music settings are read again at each use.
 */
#include "game/foundation/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/Library.h"
#include "game/foundation/ProfileManager.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

using engine::audio::Note;
using engine::audio::SoundRecipe;
using engine::audio::Wave;
using M = SoundRecipe;

// Note fields without a parameter here, such as release, keep their defaults; a recipe that needs
// another value sets it on its notes afterwards.
Note N(float start, float length, std::vector<float> freqs, Wave wave, float volume, float glide = 1.0f)
{
    Note n;
    n.start = start;
    n.length = length;
    n.frequencies = std::move(freqs);
    n.wave = wave;
    n.volume = volume;
    n.glide = glide;
    return n;
}

SoundRecipe Of(std::initializer_list<Note> notes)
{
    SoundRecipe r;
    for (const Note& n : notes) {
        r.Add(n);
    }
    return r;
}

// The game's effects, synthesised; short and soft so that bursts of them stay pleasant.
void RegisterRecipes()
{
    using engine::audio::SoundCatalogue;
    // The catalogue is shared by the whole process, so a second manager, even a duplicate about to
    // be destroyed, must not add the recipes again.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    auto add = [](const char* name, SoundRecipe r) { SoundCatalogue::Add(name, r); };
    add("uiButton", Of({N(0, 0.02f, {M::Midi(84)}, Wave::TRIANGLE, 0.3f)}));
    add("windowApear", Of({N(0, 0.12f, {M::Midi(67)}, Wave::SINE, 0.25f, 1.5f)}));
    SoundRecipe drop = Of({N(0, 0.035f, {M::Midi(52)}, Wave::SINE, 0.45f, 0.6f)});
    drop.notes[0].release = 0.05f;
    add("chipDrop", drop);
    add("match", Of({N(0, 0.05f, {M::Midi(76)}, Wave::TRIANGLE, 0.3f, 1.6f), N(0.03f, 0.06f, {M::Midi(83)}, Wave::SINE, 0.2f)}));
    // One call per animal, rising from yellow to green.
    const float animalNotes[6] = {79, 74, 84, 67, 71, 76};
    // Each call is two notes, the second five semitones above the first and starting 0.02 after it
    // ends: animal 1 goes from 79 to 84.
    for (int i = 0; i < 6; ++i) {
        add(fmt::format("matchAnimal{}", i + 1).c_str(),
            Of({N(0, 0.06f, {M::Midi(animalNotes[i])}, Wave::TRIANGLE, 0.25f, 1.2f),
                N(0.08f, 0.08f, {M::Midi(animalNotes[i] + 5)}, Wave::SINE, 0.2f, 0.9f)}));
    }
    // Two pitches a semitone apart sound together, which makes the rough clash of a refused move.
    add("badMove", Of({N(0, 0.15f, {M::Midi(45), M::Midi(46)}, Wave::SAW, 0.18f, 0.8f)}));
    // A collected piece lands in its slot: a quick rising pluck.
    add("objectiveCharger", Of({N(0, 0.05f, {M::Midi(84)}, Wave::TRIANGLE, 0.18f, 1.25f),
                                N(0.04f, 0.07f, {M::Midi(91)}, Wave::SINE, 0.15f, 1.1f)}));
    SoundRecipe liner = M::Noise(0.18f, 0.8f, 0.25f);
    liner.notes[0].glide = 2.0f;
    add("liner", liner);
    add("bomb", Of({N(0, 0.25f, {M::Midi(36)}, Wave::SINE, 0.5f, 0.4f)}));
    add("rainbow", Of({N(0, 0.08f, {M::Midi(72)}, Wave::SINE, 0.2f), N(0.07f, 0.08f, {M::Midi(76)}, Wave::SINE, 0.2f),
                          N(0.14f, 0.08f, {M::Midi(79)}, Wave::SINE, 0.2f), N(0.21f, 0.2f, {M::Midi(84)}, Wave::SINE, 0.2f)}));
    add("selectPowerup", Of({N(0, 0.05f, {M::Midi(81)}, Wave::TRIANGLE, 0.25f)}));
    add("pwpHammer", Of({N(0, 0.08f, {M::Midi(40)}, Wave::SQUARE, 0.25f, 0.5f)}));
    add("pwpShuffler", M::Noise(0.35f, 0.4f, 0.25f));
    add("pwpClonner", Of({N(0, 0.1f, {M::Midi(72), M::Midi(79)}, Wave::SINE, 0.2f, 1.2f)}));
    add("starApear", Of({N(0, 0.15f, {M::Midi(88), M::Midi(95)}, Wave::SINE, 0.25f)}));
    SoundRecipe ice = M::Noise(0.09f, 1.0f, 0.3f);
    add("ice", ice);
    add("cage", Of({N(0, 0.07f, {M::Midi(70), M::Midi(77)}, Wave::SQUARE, 0.12f, 0.9f)}));
    add("goldTile", Of({N(0, 0.08f, {M::Midi(91)}, Wave::SINE, 0.22f), N(0.05f, 0.12f, {M::Midi(96)}, Wave::SINE, 0.18f)}));
    SoundRecipe fanfare;
    const float steps[] = {60, 64, 67, 72};
    // Each step is doubled an octave higher (+12). Steps start 0.11 apart and last 0.1, so they
    // stay separate; the last starts at 0.33 and is held for 0.5, ending the fanfare at 0.83.
    for (int i = 0; i < 4; ++i) {
        fanfare.Add(N(static_cast<float>(i) * 0.11f, i == 3 ? 0.5f : 0.1f, {M::Midi(steps[i]), M::Midi(steps[i] + 12)}, Wave::TRIANGLE, 0.3f));
    }
    // The level-complete cheer: a rising run into a held major chord, about as long as its caption.
    SoundRecipe completed;
    const float run[] = {67, 72, 76, 79, 84};
    // Five notes of 0.09 each end at 0.45, exactly where the chord and its bass note below come
    // in; the whole sound lasts until 1.35. Changing the step length means moving the chord too.
    for (int i = 0; i < 5; ++i) {
        completed.Add(N(static_cast<float>(i) * 0.09f, 0.09f, {M::Midi(run[i])}, Wave::TRIANGLE, 0.28f));
    }
    completed.Add(N(0.45f, 0.9f, {M::Midi(72), M::Midi(76), M::Midi(79), M::Midi(84)}, Wave::TRIANGLE, 0.22f));
    completed.Add(N(0.45f, 0.9f, {M::Midi(60)}, Wave::SINE, 0.25f));
    add("levelCompleted", completed);
    for (int i = 1; i <= 3; ++i) {
        // Each star sounds four semitones above the one before: 80, 84, 88.
        add(fmt::format("levelSummaryStar{}", i).c_str(), Of({N(0, 0.2f, {M::Midi(76.0f + 4.0f * static_cast<float>(i))}, Wave::SINE, 0.3f)}));
        // Three cheers for a big clear: a bright leap with a breath of applause under it.
        float root = 72.0f + 2.0f * static_cast<float>(i);
        // The notes climb a major chord on the root, which rises two semitones per cheer. For the
        // first cheer the root is 74, followed by 78 and then 81 and 86 together.
        SoundRecipe cheer = Of({N(0, 0.1f, {M::Midi(root)}, Wave::TRIANGLE, 0.25f),
                                N(0.09f, 0.12f, {M::Midi(root + 4)}, Wave::TRIANGLE, 0.22f),
                                N(0.19f, 0.28f, {M::Midi(root + 7), M::Midi(root + 12)}, Wave::TRIANGLE, 0.22f, 1.02f)});
        SoundRecipe applause = M::Noise(0.35f, 0.5f, 0.06f);
        // Merged into the same recipe, so that voice and applause form one clip and take up one
        // channel.
        for (const auto& note : applause.notes) {
            cheer.Add(note);
        }
        add(fmt::format("caption{}", i).c_str(), cheer);
    }
    add("outOfMoves", Of({N(0, 0.2f, {M::Midi(67)}, Wave::TRIANGLE, 0.3f), N(0.2f, 0.4f, {M::Midi(60)}, Wave::TRIANGLE, 0.3f, 0.95f)}));
    // A flying star or stolen move: a sparkle of two high glints.
    add("finisherCharger", Of({N(0, 0.06f, {M::Midi(93)}, Wave::SINE, 0.18f, 1.2f),
                               N(0.05f, 0.1f, {M::Midi(100)}, Wave::SINE, 0.12f, 0.9f)}));
    add("mapStarFly", M::Noise(0.2f, 0.6f, 0.15f));
    add("mapStarFinish", Of({N(0, 0.1f, {M::Midi(93)}, Wave::SINE, 0.2f)}));
    add("takePhoto", M::Noise(0.06f, 1.0f, 0.35f));
    add("photoSelect", Of({N(0, 0.08f, {M::Midi(79)}, Wave::SINE, 0.25f)}));
    add("claimReward", Of({N(0, 0.1f, {M::Midi(84)}, Wave::SINE, 0.25f), N(0.08f, 0.2f, {M::Midi(91)}, Wave::SINE, 0.25f)}));
    add("monsterDeath", Of({N(0, 0.5f, {M::Midi(48)}, Wave::SAW, 0.25f, 0.5f)}));
    add("ivyGrowth", M::Noise(0.3f, 0.2f, 0.2f));
    add("reward", fanfare);
    add("tornado", M::Noise(0.8f, 0.3f, 0.3f));
    add("liveApear", Of({N(0, 0.15f, {M::Midi(81)}, Wave::SINE, 0.25f)}));
    add("levelSummaryWindow", Of({N(0, 0.15f, {M::Midi(72)}, Wave::SINE, 0.2f, 1.2f)}));
    add("powerupCharged", Of({N(0, 0.12f, {M::Midi(86)}, Wave::TRIANGLE, 0.22f)}));
}

engine::audio::AudioBackend& Mixer() { return engine::audio::AudioSystem::Instance().Backend(); }

} // namespace

// ---------------------------------------------------------------------------------------------

void SoundManager::SoundChannel::Open()
{
    // A channel number below zero means none is held. The test makes Open repeatable: both the
    // constructor and Awake may call it, and a second call must not acquire another channel and
    // lose the first.
    if (channel < 0) {
        channel = engine::audio::AudioSystem::Instance().AcquireChannel();
    }
}

SoundManager::SoundChannel::~SoundChannel()
{
    if (channel >= 0) {
        // Stopped before it is released, so that the next holder does not receive a channel that
        // is still sounding.
        Mixer().Stop(channel);
        engine::audio::AudioSystem::Instance().ReleaseChannel(channel);
    }
}

void SoundManager::SoundChannel::Play(Clip clip, bool isPriority, double startedAt)
{
    if (clip == nullptr || channel < 0) {
        return;
    }
    Mixer().Play(channel, *clip, 1.0f, false);
    // Priority and start time describe the latest sound only and decide in PlaySound whether this
    // channel may be taken over.
    priority = isPriority;
    startTime = startedAt;
}

void SoundManager::SoundChannel::Stop()
{
    if (channel >= 0) {
        Mixer().Stop(channel);
    }
}

bool SoundManager::SoundChannel::IsPlaying() const { return channel >= 0 && Mixer().IsPlaying(channel); }

void SoundManager::MusicChannel::Open()
{
    if (channel < 0) {
        channel = engine::audio::AudioSystem::Instance().AcquireChannel();
    }
}

SoundManager::MusicChannel::~MusicChannel()
{
    if (channel >= 0) {
        Mixer().Stop(channel);
        engine::audio::AudioSystem::Instance().ReleaseChannel(channel);
    }
}

// Starts silent and lets Update raise the volume. sourceVolume is set to 0 to match the volume the
// mixer starts with, because Update sends a volume only when it differs from sourceVolume. Any
// mute left from the channel's previous piece is cancelled.
void SoundManager::MusicChannel::Play(const Music& music)
{
    volumePer = 0.0f;
    volumeDPer = 1.0f;
    extraMutePer = 1.0f;
    extraMuteDPer = 1.0f;
    clipVolume = music.volume;
    sourceVolume = 0.0f;
    if (channel >= 0 && music.clip != nullptr) {
        Mixer().Play(channel, *music.clip, 0.0f, true);
    }
    playing = true;
}

// Silences at the next Update without a fade, since the factor itself drops to 0; only the return
// is gradual. A second call restarts the wait with its own length.
void SoundManager::MusicChannel::MuteForSeconds(double seconds, double now)
{
    extraMutePer = 0.0f;
    extraMuteDPer = 0.0f;
    extraMuteStartTime = now;
    extraMuteTimer = seconds;
}

void SoundManager::MusicChannel::Update(float frameTime, double now, bool musicOn, float globalVolume)
{
    // The factors multiply, so any one at 0 silences the channel. With music switched off the
    // piece keeps running at volume 0 and is heard from its current place when switched on again.
    // The fades below move after this line, so their steps are heard one Update later.
    float volume = clipVolume * extraMutePer * (musicOn ? 1.0f : 0.0f) * volumePer * globalVolume;
    if (volume != sourceVolume) {
        sourceVolume = volume;
        if (channel >= 0) {
            Mixer().SetVolume(channel, volume);
        }
    }
    if (volumeDPer == 0.0f) {
        volumePer = Library::UpdatePer(volumePer, 0.0f, MUSIC_FADE_STEP, frameTime);
        // Relies on the fade reaching exactly 0. The playing flag makes the stop happen once
        // rather than on every later frame.
        if (volumePer == 0.0f && playing) {
            if (channel >= 0) {
                Mixer().Stop(channel);
            }
            playing = false;
        }
    }
    if (volumeDPer == 1.0f) {
        volumePer = Library::UpdatePer(volumePer, 1.0f, MUSIC_FADE_STEP, frameTime);
    }
    extraMutePer = Library::UpdatePer(extraMutePer, extraMuteDPer, MUSIC_FADE_STEP, frameTime);
    // A mute of 2 seconds set at time 10 ends at the first Update with now above 12; that call
    // only turns the target back to 1, and the volume starts to rise on the next.
    if (extraMuteDPer == 0.0f && extraMuteStartTime + extraMuteTimer < now) {
        extraMuteDPer = 1.0f;
    }
}

// ---------------------------------------------------------------------------------------------

SoundManager::SoundManager()
    : soundEnabled([] { return ProfileManager::instance().profile.soundEnabled; }),
      musicEnabled([] { return ProfileManager::instance().profile.musicEnabled; })
{
    // Made outside a scene (tests), the first one is the instance at once; in a scene Awake decides.
    // Only the instance takes mixer channels: a duplicate is destroyed before it holds any.
    if (instance == nullptr) {
        instance = this;
        CreateChannels();
    }
    LoadClips();
}

// Safe to repeat, because Open skips channels already held. Awake depends on this when the
// constructor has already made this object the instance.
void SoundManager::CreateChannels()
{
    for (SoundChannel& channel : normalChannels) {
        channel.Open();
    }
    for (SoundChannel& channel : reservedChannels) {
        channel.Open();
    }
    for (MusicChannel& channel : musicChannels) {
        channel.Open();
    }
}

// A duplicate leaves the pointer to the living instance alone. The channels are stopped and
// released by their own destructors after this body.
SoundManager::~SoundManager()
{
    if (instance == this) {
        instance = nullptr;
    }
}

// The recipes must be registered before the lookups, which find the effects by those same names. A
// new effect needs a recipe and a lookup with identical spelling.
void SoundManager::LoadClips()
{
    RegisterRecipes();
    auto& audio = engine::audio::AudioSystem::Instance();
    auto clip = [&audio](const char* name) { return audio.Clip(name); };
    uiButton = clip("uiButton");
    windowApear = clip("windowApear");
    chipDrop = clip("chipDrop");
    match = clip("match");
    badMove = clip("badMove");
    objectiveCharger = clip("objectiveCharger");
    liner = clip("liner");
    bomb = clip("bomb");
    rainbow = clip("rainbow");
    selectPowerup = clip("selectPowerup");
    pwpHammer = clip("pwpHammer");
    pwpShuffler = clip("pwpShuffler");
    pwpClonner = clip("pwpClonner");
    starApear = clip("starApear");
    ice = clip("ice");
    cage = clip("cage");
    goldTile = clip("goldTile");
    levelCompleted = clip("levelCompleted");
    levelSummaryStar1 = clip("levelSummaryStar1");
    levelSummaryStar2 = clip("levelSummaryStar2");
    levelSummaryStar3 = clip("levelSummaryStar3");
    outOfMoves = clip("outOfMoves");
    finisherCharger = clip("finisherCharger");
    mapStarFly = clip("mapStarFly");
    mapStarFinish = clip("mapStarFinish");
    takePhoto = clip("takePhoto");
    photoSelect = clip("photoSelect");
    claimReward = clip("claimReward");
    monsterDeath = clip("monsterDeath");
    ivyGrowth = clip("ivyGrowth");
    reward = clip("reward");
    tornado = clip("tornado");
    liveApear = clip("liveApear");
    levelSummaryWindow = clip("levelSummaryWindow");
    powerupCharged = clip("powerupCharged");
    for (int i = 0; i < 6; ++i) {
        matchAnimals[static_cast<size_t>(i)] = audio.Clip(fmt::format("matchAnimal{}", i + 1));
    }
    for (int i = 0; i < 3; ++i) {
        caption[static_cast<size_t>(i)] = audio.Clip(fmt::format("caption{}", i + 1));
    }
    // Four pieces share two clips and differ only in volume: the map and level 2 use the calm one
    // at 0.8 and 0.7, levels 1 and 3 the bright one at 0.7 and 0.6.
    map = Music(audio.Clip("music_calm"), 0.8f);
    level1 = Music(audio.Clip("music_bright"), 0.7f);
    level2 = Music(audio.Clip("music_calm"), 0.7f);
    level3 = Music(audio.Clip("music_bright"), 0.6f);
}

void SoundManager::Awake()
{
    if (instance != nullptr && instance != this) {
        // Removes the whole game object, and returns before any channel is acquired.
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    CreateChannels();
    engine::GameObject* root = GetGameObject();
    // Climbs to the topmost parent, so that the hierarchy holding this object is kept across scene
    // loads together with it.
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
}

void SoundManager::Update() { Tick(engine::Time::DeltaTime(), engine::Time::GameTimeAsDouble()); }

// The time is stored first because the fades below, and every sound or mute requested until the
// next Tick, use it. Clearing the locks here is what limits them to one frame.
void SoundManager::Tick(float frameTime, double gameTime)
{
    now = gameTime;
    lockedClips.clear();
    bool musicOn = musicEnabled();
    for (MusicChannel& channel : musicChannels) {
        channel.Update(frameTime, now, musicOn, globalMusicVolume);
    }
}

// Ignored when sound is off, the clip is null or the clip is locked for this frame. With every
// normal channel busy, an ordinary sound is dropped, while a priority sound may replace another.
void SoundManager::PlaySound(Clip clip, bool priority)
{
    if (!soundEnabled() || clip == nullptr || std::find(lockedClips.begin(), lockedClips.end(), clip) != lockedClips.end()) {
        return;
    }
    for (SoundChannel& channel : normalChannels) {
        if (!channel.IsPlaying()) {
            channel.Play(clip, priority, now);
            return;
        }
    }
    if (!priority) {
        return;
    }
    // Picks the ordinary sound that started first. With starts at 3.0, 2.5 (priority) and 2.8, the
    // one from 2.8 is replaced. Priority sounds are never cut off here, so if all channels hold
    // them the new sound is dropped; on equal starts the lower index is taken.
    SoundChannel* earliest = nullptr;
    for (SoundChannel& channel : normalChannels) {
        if (!channel.Priority() && (earliest == nullptr || channel.StartTime() < earliest->StartTime())) {
            earliest = &channel;
        }
    }
    if (earliest != nullptr) {
        earliest->Play(clip, true, now);
    }
}

// Frame locks do not apply here, and an index out of range is ignored. A busy channel keeps its
// sound unless breakChannel is set, in which case the new clip replaces it.
void SoundManager::PlaySoundOnReservedChannel(Clip clip, int reservedChannel, bool breakChannel)
{
    if (!soundEnabled() || clip == nullptr || reservedChannel < 0 || reservedChannel >= RESERVED_CHANNELS) {
        return;
    }
    SoundChannel& channel = reservedChannels[static_cast<size_t>(reservedChannel)];
    if (channel.IsPlaying() && !breakChannel) {
        return;
    }
    channel.Play(clip, false, now);
}

// Affects only PlaySound calls made after it and before the next Tick; a sound already started
// goes on. To play a clip once in a frame, play it first and then lock it.
void SoundManager::LockSoundForThisFrame(Clip clip)
{
    if (clip != nullptr && std::find(lockedClips.begin(), lockedClips.end(), clip) == lockedClips.end()) {
        lockedClips.push_back(clip);
    }
}

// A piece without a clip leaves the current music running. Asking for the piece already playing
// starts it again from silence on the other channel.
void SoundManager::PlayMusic(const Music& music)
{
    if (music.clip == nullptr) {
        return;
    }
    musicChannels[static_cast<size_t>(actMusicChannel)].Stop();
    // Flips between 0 and 1. If the other channel is still fading out an earlier piece, the new
    // one takes it over at once.
    actMusicChannel = 1 - actMusicChannel;
    musicChannels[static_cast<size_t>(actMusicChannel)].Play(music);
}

// The active index stays as it is, so the next PlayMusic still moves to the other channel.
void SoundManager::StopMusic() { musicChannels[static_cast<size_t>(actMusicChannel)].Stop(); }

// The mute belongs to the channel, not to the manager: music started during it plays on the other
// channel unmuted. The wait counts from the time of the last Tick.
void SoundManager::MuteActMusicForSeconds(double seconds)
{
    musicChannels[static_cast<size_t>(actMusicChannel)].MuteForSeconds(seconds, now);
}
