#pragma once
// The audio layer's hub: clips by name (made by the synthesiser from the catalogue on first use, on
// worker threads once Prepare has been called; a clip is waited for only when it is played), the
// mixer backend (SDL2_mixer, or headless when asked or when no device opens) and the channels handed
// to audio sources. Room is made up front for a sound manager of 24 effect, 4 reserved and 2 music
// channels; more sources get more channels.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine::audio {

class HeadlessAudioBackend;

class AudioSystem {
public:
    static constexpr int INITIAL_CHANNELS = 32;

    static AudioSystem& Instance();

    // Opens the mixer (or the headless one). Starting again first shuts the old backend down.
    void Start(bool headless);
    void Shutdown();
    // Starts headless on first use when nobody started it (tests).
    AudioBackend& Backend();
    // The headless backend's record, or null when real sound plays.
    HeadlessAudioBackend* Headless();

    // The clip of that name; made from the catalogue on first use. Null (logged once) when unknown.
    // After Prepare the samples may still be in the making when this returns (see AudioClip).
    const AudioClip* Clip(std::string_view name);
    // Makes every catalogue clip now and waits for them.
    void BuildAll();
    // Start-up: from now on clips are made on worker threads, and every catalogue clip is queued
    // now; the samples are the same as made in place.
    void Prepare();
    // Frees every clip (benchmarks of a cold start, tests); pointers handed out become invalid.
    void ClearClips();

    int AcquireChannel();
    void ReleaseChannel(int channel);

    // Once per frame with the real frame time.
    void Update(double seconds);

    // A factor on every source's volume (0 mutes everything).
    void SetMasterVolume(float volume) { masterVolume = volume; }
    float MasterVolume() const { return masterVolume; }

    ~AudioSystem();

private:
    AudioSystem() = default;

    std::unique_ptr<AudioBackend> backend;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    std::vector<std::unique_ptr<AudioClip>> retired;
    std::map<std::string, uint64_t, std::less<>> clipVersions;
    std::set<std::string, std::less<>> reportedMissing;
    std::vector<bool> used;
    bool background = false;
    float masterVolume = 1.0f;
};

} // namespace engine::audio
