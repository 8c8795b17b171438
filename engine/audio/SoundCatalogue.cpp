/*
 * Stores recipes by name in one map that is built on first access, with the built-in sounds at
 * version 1. Add creates or replaces a recipe and raises its version, which tells the audio system
 * that a clip made earlier is stale. Find returns a pointer into the map, and a later Add under
 * the same name changes the recipe behind it, so code that needs a stable recipe takes a copy.
 */
#include "engine/audio/SoundCatalogue.h"

namespace engine::audio {

namespace {

using M = SoundRecipe;

// Fields not passed in keep the defaults of Note; callers adjust attack, pan and the like
// afterwards.
Note N(float start, float length, std::vector<float> freqs, Wave wave, float volume)
{
    Note n;
    n.start = start;
    n.length = length;
    n.frequencies = std::move(freqs);
    n.wave = wave;
    n.volume = volume;
    return n;
}

// A calm loop in C major, 8 beats at 100 bpm: soft chords, a bass and a small melody.
SoundRecipe CalmLoop()
{
    SoundRecipe r;
    r.tempo = 100;
    // Four bars of four beats. A beat at 100 bpm is 0.6 s, so the loop lasts 9.6 s.
    r.loopBeats = 16;
    r.volume = 0.8f;
    // Note numbers for C major, A minor, F major and G major; the bass row below holds their roots
    // in lower octaves.
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float bass[4] = {36, 33, 29, 31};
    for (int bar = 0; bar < 4; ++bar) {
        // Start and length are in beats, but attack and release in seconds. The pad holds 3.6
        // beats (2.16 s) and fades for 0.5 s, so it overlaps the next 2.4 s bar, and the last one
        // runs on into the loop's start.
        Note pad = N(bar * 4.0f, 3.6f, {M::Midi(chords[bar][0]), M::Midi(chords[bar][1]), M::Midi(chords[bar][2])},
                     Wave::TRIANGLE, 0.12f);
        pad.attack = 0.2f;
        pad.release = 0.5f;
        r.Add(pad);
        Note b = N(bar * 4.0f, 1.6f, {M::Midi(bass[bar])}, Wave::SINE, 0.3f);
        r.Add(b);
        // Seven semitones up is the fifth, played halfway through the bar.
        Note b2 = N(bar * 4.0f + 2, 1.6f, {M::Midi(bass[bar] + 7)}, Wave::SINE, 0.22f);
        r.Add(b2);
    }
    // One entry per beat; 0 is a rest, so the last beat has no melody note.
    const float melody[] = {72, 74, 76, 79, 76, 74, 72, 69, 72, 69, 67, 69, 71, 74, 72, 0};
    for (int i = 0; i < 16; ++i) {
        if (melody[i] > 0) {
            Note m = N(static_cast<float>(i), 0.45f, {M::Midi(melody[i])}, Wave::SINE, 0.14f);
            m.brightness = 1.5f;
            m.pan = 0.2f;
            r.Add(m);
        }
    }
    return r;
}

// A brighter, quicker loop for play: plucked arpeggios over a bass.
SoundRecipe BrightLoop()
{
    SoundRecipe r;
    r.tempo = 124;
    // 16 beats at 124 bpm last about 7.7 s.
    r.loopBeats = 16;
    r.volume = 0.8f;
    const float roots[4] = {65, 62, 67, 60};
    for (int bar = 0; bar < 4; ++bar) {
        float root = roots[bar];
        // Semitones above the root: a major chord up to the octave and back, in eight half-beat
        // steps that fill the bar.
        const float steps[8] = {0, 4, 7, 12, 7, 4, 7, 4};
        for (int i = 0; i < 8; ++i) {
            Note p = N(bar * 4.0f + i * 0.5f, 0.2f, {M::Midi(root + steps[i])}, Wave::TRIANGLE, 0.13f);
            p.decay = 0.12f;
            p.sustain = 0.3f;
            p.pan = (i % 2 == 0) ? -0.3f : 0.3f;
            r.Add(p);
        }
        r.Add(N(bar * 4.0f, 0.8f, {M::Midi(root - 24)}, Wave::SINE, 0.32f));
        // 17 below the root is 7 above the bass note at 24 below, again the fifth.
        r.Add(N(bar * 4.0f + 2, 0.8f, {M::Midi(root - 17)}, Wave::SINE, 0.26f));
        for (int k = 0; k < 4; ++k) {
            Note hat;
            hat.wave = Wave::NOISE;
            // The half beat puts each noise burst between two beats.
            hat.start = bar * 4.0f + k + 0.5f;
            hat.length = 0.02f;
            hat.release = 0.04f;
            hat.brightness = 1.0f;
            hat.volume = 0.05f;
            r.Add(hat);
        }
    }
    return r;
}

std::map<std::string, SoundRecipe> Basics()
{
    std::map<std::string, SoundRecipe> out;
    SoundRecipe click = M::Tone({M::Midi(84)}, 0.02f, Wave::TRIANGLE, 0.35f);
    click.notes[0].release = 0.04f;
    out["click"] = click;
    SoundRecipe pop = M::Tone({M::Midi(72)}, 0.05f, Wave::SINE, 0.5f);
    // A factor of 2 raises the pitch by an octave over the note; thud's 0.5 lowers it by one.
    pop.notes[0].glide = 2.0f;
    out["pop"] = pop;
    SoundRecipe chime;
    // The second note enters at 0.09 s, while the first is still held until 0.12 s.
    chime.Add(N(0, 0.12f, {M::Midi(76)}, Wave::SINE, 0.35f)).Add(N(0.09f, 0.25f, {M::Midi(83)}, Wave::SINE, 0.35f));
    out["chime"] = chime;
    SoundRecipe whoosh = M::Noise(0.25f, 0.35f, 0.35f);
    whoosh.notes[0].attack = 0.1f;
    out["whoosh"] = whoosh;
    SoundRecipe thud = M::Tone({M::Midi(45)}, 0.04f, Wave::SINE, 0.6f);
    thud.notes[0].glide = 0.5f;
    out["thud"] = thud;
    SoundRecipe fanfare;
    const float steps[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) {
        // Each step is doubled an octave higher. The last starts at 0.33 s and holds for 0.5 s, so
        // with its 0.08 s release the clip lasts 0.91 s.
        fanfare.Add(N(i * 0.11f, i == 3 ? 0.5f : 0.1f, {M::Midi(steps[i]), M::Midi(steps[i] + 12)}, Wave::TRIANGLE, 0.3f));
    }
    out["fanfare"] = fanfare;
    // Two notes a semitone apart, about 98 and 104 Hz, beat against each other roughly six times a
    // second.
    SoundRecipe buzz = M::Tone({M::Midi(43), M::Midi(44)}, 0.18f, Wave::SAW, 0.25f);
    out["buzz"] = buzz;
    out["music_calm"] = CalmLoop();
    out["music_bright"] = BrightLoop();
    return out;
}

} // namespace

std::map<std::string, SoundCatalogue::Entry, std::less<>>& SoundCatalogue::Entries()
{
    static std::map<std::string, Entry, std::less<>> entries = [] {
        std::map<std::string, Entry, std::less<>> out;
        for (auto& [name, recipe] : Basics()) {
            out[name] = Entry{recipe, 1};
        }
        return out;
    }();
    return entries;
}

void SoundCatalogue::Add(const std::string& name, const SoundRecipe& recipe)
{
    auto& entry = Entries()[name];
    entry.recipe = recipe;
    // A new entry starts at 0 and becomes 1; replacing a built-in sound gives 2.
    ++entry.version;
}

const SoundRecipe* SoundCatalogue::Find(std::string_view name)
{
    auto& entries = Entries();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second.recipe;
}

uint64_t SoundCatalogue::Version(std::string_view name)
{
    auto& entries = Entries();
    auto it = entries.find(name);
    // 0 stands for an unknown name, since registered entries start at 1.
    return it == entries.end() ? 0 : it->second.version;
}

std::vector<std::string> SoundCatalogue::Names()
{
    std::vector<std::string> names;
    for (auto& [name, entry] : Entries()) {
        names.push_back(name);
    }
    return names;
}

} // namespace engine::audio
