#pragma once
// How the synthesiser makes one clip: notes (tones or chords with an envelope, pitch glides, noise
// bursts) placed in time; a music loop is a recipe with a tempo and a length that repeats seamlessly.

#include <string>
#include <vector>

namespace engine::audio {

enum class Wave { SINE, TRIANGLE, SQUARE, SAW, NOISE };

struct Note {
    float start = 0;       // seconds, or beats in a music loop
    float length = 0.1f;   // seconds or beats, from the attack to the start of the release
    std::vector<float> frequencies{440.0f}; // a chord plays them together; ignored by NOISE
    Wave wave = Wave::SINE;
    float volume = 0.5f;
    float attack = 0.005f; // seconds
    float decay = 0.05f;
    float sustain = 0.7f;  // share of the peak
    float release = 0.08f;
    float glide = 1.0f;    // frequency factor reached at the end of the note (1: steady)
    float brightness = 1.0f; // noise: 0 dark rumble .. 1 bright hiss; tones: adds a soft overtone
    float pan = 0;         // -1 left .. 1 right
};

struct SoundRecipe {
    std::vector<Note> notes;
    float volume = 1.0f;
    // Music: beats per minute and the loop's length in beats; zero tempo means a one-shot effect.
    float tempo = 0;
    float loopBeats = 0;

    SoundRecipe& Add(const Note& note)
    {
        notes.push_back(note);
        return *this;
    }

    bool IsLoop() const { return tempo > 0 && loopBeats > 0; }

    // The frequency of a note of the equal-tempered scale (69 = A4 = 440 Hz).
    static float Midi(float note);
    // A single tone; a chord when given several frequencies.
    static SoundRecipe Tone(std::vector<float> frequencies, float length, Wave wave = Wave::SINE, float volume = 0.5f);
    static SoundRecipe Noise(float length, float brightness, float volume = 0.4f);
};

} // namespace engine::audio
