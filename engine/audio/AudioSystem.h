#pragma once
// The audio layer's hub: clips by name (made by the synthesiser from the catalogue on first use), the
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
    const AudioClip* Clip(std::string_view name);
    // Makes every catalogue clip now (start-up), so that no frame pays for it later.
    void BuildAll();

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
    float masterVolume = 1.0f;
};

} // namespace engine::audio
