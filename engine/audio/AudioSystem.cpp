/*
 * Keeps the clips, the backend and the table of channels in use. Clip compares the catalogue's
 * version of a name with the one its clip was made from, and builds a new clip when they differ.
 * Sources and the backend share clips by address, so the backend is told to Forget a clip before
 * it is replaced or freed. Shutdown drops only the backend; clips and channel reservations carry
 * over to the next Start.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Log.h"

namespace engine::audio {

AudioSystem& AudioSystem::Instance()
{
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem()
{
    // The backend goes first, while the samples it plays from still exist.
    Shutdown();
    ClearClips();
}

void AudioSystem::ClearClips()
{
    for (auto& [name, clip] : clips) {
        if (backend) {
            backend->Forget(*clip);
        }
    }
    // No worker may still write into a clip that goes now.
    for (auto& [name, clip] : clips) {
        if (clip->making) {
            clip->making->Cancel();
        }
    }
    for (auto& clip : retired) {
        if (clip->making) {
            clip->making->Cancel();
        }
    }
    clips.clear();
    retired.clear();
    clipVersions.clear();
}

void AudioSystem::Prepare()
{
    // Nothing resets this flag, so names first asked for later are made on workers too.
    background = true;
    for (const std::string& name : SoundCatalogue::Names()) {
        Clip(name);
    }
}

void AudioSystem::Start(bool headless)
{
    Shutdown();
    if (!headless) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        if (mixer->Open()) {
            backend = std::move(mixer);
        }
    }
    if (!backend) {
        backend = std::make_unique<HeadlessAudioBackend>();
    }
    // Channels handed out under an earlier backend stay valid: with 40 in the table the new one
    // gets 40, not 32.
    backend->SetChannelCount(std::max<int>(INITIAL_CHANNELS, static_cast<int>(used.size())));
}

void AudioSystem::Shutdown()
{
    if (backend) {
        for (auto& [name, clip] : clips) {
            backend->Forget(*clip);
        }
    }
    backend.reset();
}

AudioBackend& AudioSystem::Backend()
{
    if (!backend) {
        Start(true);
    }
    return *backend;
}

HeadlessAudioBackend* AudioSystem::Headless()
{
    // Going through Backend() means that asking starts a headless backend when none is running.
    return dynamic_cast<HeadlessAudioBackend*>(&Backend());
}

const AudioClip* AudioSystem::Clip(std::string_view name)
{
    uint64_t version = SoundCatalogue::Version(name);
    auto it = clips.find(name);
    // SoundCatalogue::Add raises the version, say from 1 to 2, and the next call here rebuilds the
    // clip.
    if (it != clips.end() && clipVersions[it->first] == version) {
        return it->second.get();
    }
    const SoundRecipe* recipe = SoundCatalogue::Find(name);
    if (recipe == nullptr) {
        if (it != clips.end()) {
            return it->second.get();
        }
        if (reportedMissing.insert(std::string(name)).second) {
            log::Warning("Audio: no clip named \"{}\"", name);
        }
        return nullptr;
    }
    if (it != clips.end()) {
        if (backend) {
            backend->Forget(*it->second);
        }
        // Callers may keep the old clip's address; it stays valid (and silent).
        retired.push_back(std::move(it->second));
        // The old entry must go, because emplace below would not overwrite an existing key.
        clips.erase(it);
    }
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::string(name);
    clip->loopable = recipe->IsLoop();
    clip->frameCount = Synthesiser::FrameCount(*recipe);
    // Moving the unique_ptr into the map or the retired list leaves this address unchanged, so the
    // job can write through it.
    AudioClip* target = clip.get();
    // The job owns a copy of the recipe; the clip outlives the job (ClearClips cancels first).
    clip->making = std::make_shared<BackgroundJob>([target, recipe = *recipe] {
        target->samples = Synthesiser::Make(target->name, recipe).samples;
    });
    if (background) {
        WorkerPool::Shared().Submit(clip->making);
    } else {
        clip->making->Finish();
        // Without a job, IsReady is true at once and Samples has nothing to wait for.
        clip->making = nullptr;
    }
    const AudioClip* result = clip.get();
    clips.emplace(std::string(name), std::move(clip));
    clipVersions[std::string(name)] = version;
    return result;
}

void AudioSystem::BuildAll()
{
    for (const std::string& name : SoundCatalogue::Names()) {
        if (const AudioClip* clip = Clip(name)) {
            clip->Wait();
        }
    }
}

int AudioSystem::AcquireChannel()
{
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i]) {
            used[i] = true;
            return static_cast<int>(i);
        }
    }
    used.push_back(true);
    int channel = static_cast<int>(used.size()) - 1;
    if (channel >= Backend().ChannelCount()) {
        // Doubling keeps growth rare: channel 32 on a backend of 32 gives max(33, 64) = 64.
        Backend().SetChannelCount(std::max(channel + 1, Backend().ChannelCount() * 2));
    }
    return channel;
}

void AudioSystem::ReleaseChannel(int channel)
{
    if (channel >= 0 && channel < static_cast<int>(used.size())) {
        // Tests the pointer instead of calling Backend(), so a release after Shutdown does not
        // start a new backend.
        if (backend) {
            backend->Stop(channel);
        }
        used[static_cast<size_t>(channel)] = false;
    }
}

void AudioSystem::Update(double seconds)
{
    if (backend) {
        backend->Advance(seconds);
    }
}

} // namespace engine::audio
