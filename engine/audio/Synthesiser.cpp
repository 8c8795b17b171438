/*
 * Renders a recipe into 16-bit stereo samples. FrameCount fixes the length first, and the audio
 * system calls it too, so a clip's length is known before Make runs. Make adds each note, shaped
 * by its envelope and pan, into two float buffers, then limits and interleaves the sum. All
 * working state is local and the noise generator starts from a fixed value, so clips can be made
 * on several threads and a recipe gives the same samples each time.
 */
#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

float Oscillator(Wave wave, float phase)
{
    // Callers let the phase grow without wrapping; only its fraction, the position within one
    // cycle, matters.
    float p = phase - std::floor(phase);
    switch (wave) {
    case Wave::SINE:
        return std::sin(TAU * p);
    case Wave::TRIANGLE:
        // Runs from 1 at p = 0 down to -1 at 0.5 and back up.
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::SQUARE:
        // Softened edges: a bare square is harsh on small speakers.
        return std::tanh(std::sin(TAU * p) * 4.0f);
    case Wave::SAW:
        return 2.0f * p - 1.0f;
    case Wave::NOISE:
        return 0;
    }
    return 0;
}

// Gives the gain at t seconds into a note: a linear rise to 1, a linear fall to the sustain level,
// then a fade once hold has passed. Hold is the note's length already converted to seconds.
float Envelope(const Note& n, float t, float hold)
{
    if (t < 0) {
        return 0;
    }
    if (t < n.attack) {
        return t / std::max(n.attack, 1e-4f);
    }
    float level;
    if (t < n.attack + n.decay) {
        // With sustain 0.7, halfway through the decay the level is 1 - 0.3 * 0.5 = 0.85.
        level = 1.0f - (1.0f - n.sustain) * (t - n.attack) / std::max(n.decay, 1e-4f);
    } else {
        level = n.sustain;
    }
    if (t > hold) {
        // The lower bound keeps a release of zero from dividing by zero.
        float r = (t - hold) / std::max(n.release, 1e-4f);
        if (r >= 1.0f) {
            return 0;
        }
        // Release from the level reached at the hold time.
        float atHold = hold < n.attack ? hold / std::max(n.attack, 1e-4f)
                       : hold < n.attack + n.decay
                           ? 1.0f - (1.0f - n.sustain) * (hold - n.attack) / std::max(n.decay, 1e-4f)
                           : n.sustain;
        // Squaring makes the fade quick at first and gentle at the end: halfway through, a quarter
        // of the level is left.
        return atHold * (1.0f - r) * (1.0f - r);
    }
    return level;
}

} // namespace

size_t Synthesiser::FrameCount(const SoundRecipe& recipe)
{
    const float rate = static_cast<float>(AudioClip::SAMPLE_RATE);
    // Loops count in beats, so 100 bpm gives 0.6 s per unit; effects are already in seconds.
    float secondsPerUnit = recipe.IsLoop() ? 60.0f / recipe.tempo : 1.0f;
    float total = 0;
    if (recipe.IsLoop()) {
        total = recipe.loopBeats * secondsPerUnit;
    } else {
        for (const Note& n : recipe.notes) {
            // The note that fades out last sets the length, whatever its place in the list.
            total = std::max(total, n.start + n.length + n.release);
        }
    }
    return static_cast<size_t>(std::ceil(total * rate));
}

AudioClip Synthesiser::Make(const std::string& name, const SoundRecipe& recipe)
{
    const float rate = static_cast<float>(AudioClip::SAMPLE_RATE);
    float secondsPerUnit = recipe.IsLoop() ? 60.0f / recipe.tempo : 1.0f;
    size_t frames = FrameCount(recipe);
    std::vector<float> left(frames, 0.0f);
    std::vector<float> right(frames, 0.0f);
    // The generator must not start at zero, or it would stay there. It runs on across notes, so
    // successive noise bursts differ.
    uint32_t noiseState = 0x9e3779b9u;
    for (const Note& n : recipe.notes) {
        float start = n.start * secondsPerUnit;
        float hold = n.length * secondsPerUnit;
        float span = hold + n.release;
        size_t first = static_cast<size_t>(start * rate);
        size_t count = static_cast<size_t>(span * rate);
        // Equal-power panning: the squares of both gains add up to the squared volume. At the
        // centre each side gets 0.707 of it. Pan must stay within -1..1, or a root turns negative.
        float gainL = n.volume * std::sqrt(0.5f * (1.0f - n.pan));
        float gainR = n.volume * std::sqrt(0.5f * (1.0f + n.pan));
        std::vector<double> phases(n.frequencies.size(), 0.0);
        float lowpass = 0;
        // Share of the gap to the new noise value closed per sample: 0.02 at brightness 0 keeps
        // only low rumble, 0.92 at 1 lets nearly everything through.
        float alpha = 0.02f + 0.9f * std::clamp(n.brightness, 0.0f, 1.0f);
        for (size_t i = 0; i < count; ++i) {
            float t = static_cast<float>(i) / rate;
            float env = Envelope(n, t, hold);
            float value = 0;
            if (n.wave == Wave::NOISE) {
                noiseState ^= noiseState << 13;
                noiseState ^= noiseState >> 17;
                noiseState ^= noiseState << 5;
                float white = static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
                lowpass += alpha * (white - lowpass);
                value = lowpass;
            } else {
                // The exponent runs from 0 to 1 over the note, so pitch moves evenly by ear: a
                // glide of 2 stands at 1.41 halfway.
                float glide = n.glide == 1.0f ? 1.0f : std::pow(n.glide, std::min(t / std::max(span, 1e-4f), 1.0f));
                for (size_t k = 0; k < n.frequencies.size(); ++k) {
                    double f = n.frequencies[k] * glide;
                    // Adding up small steps keeps the wave continuous while the glide changes its
                    // frequency.
                    phases[k] += f / rate;
                    float p = static_cast<float>(phases[k]);
                    float v = Oscillator(n.wave, p);
                    if (n.brightness > 1.0f) {
                        // The overtone lies an octave up; brightness 1.5 adds it at 0.15 of full
                        // strength.
                        v += (n.brightness - 1.0f) * 0.3f * std::sin(TAU * 2.0f * p);
                    }
                    value += v;
                }
                // Dividing by the root of the count keeps a chord near the loudness of one tone;
                // the minimum of 1 covers an empty list.
                value /= std::sqrt(static_cast<float>(std::max<size_t>(n.frequencies.size(), 1)));
            }
            size_t at = first + i;
            if (recipe.IsLoop()) {
                at %= frames; // a tail past the loop's end sounds at its start, so the loop is seamless
            } else if (at >= frames) {
                break;
            }
            left[at] += value * env * gainL;
            right[at] += value * env * gainR;
        }
    }
    AudioClip clip;
    clip.name = name;
    clip.loopable = recipe.IsLoop();
    clip.frameCount = frames;
    clip.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // A soft limiter keeps chords from clipping.
        auto shape = [&](float v) {
            // tanh stays within -1..1, so the result cannot leave the 16-bit range: a sum of 1 at
            // volume 1 gives 0.762, or 24371.
            float s = std::tanh(v * recipe.volume);
            return static_cast<int16_t>(std::lround(s * 32000.0f));
        };
        clip.samples[i * 2] = shape(left[i]);
        clip.samples[i * 2 + 1] = shape(right[i]);
    }
    // Effects: a short fade at the very end avoids a click.
    if (!clip.loopable) {
        // 64 frames are about 1.5 ms. Loops are left out, since a fade would be heard as a dip at
        // the seam.
        size_t fade = std::min<size_t>(frames, 64);
        for (size_t i = 0; i < fade; ++i) {
            size_t f = frames - 1 - i;
            // Counts back from the end: the last frame gets gain 0, and in a full fade the
            // earliest gets 63/64.
            float g = static_cast<float>(i) / static_cast<float>(fade);
            clip.samples[f * 2] = static_cast<int16_t>(clip.samples[f * 2] * g);
            clip.samples[f * 2 + 1] = static_cast<int16_t>(clip.samples[f * 2 + 1] * g);
        }
    }
    return clip;
}

} // namespace engine::audio
