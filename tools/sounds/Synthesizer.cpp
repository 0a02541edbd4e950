/*
 * Turns a recipe into audio by adding its layers into one buffer of doubles, then scaling, fading
 * and clamping that buffer into mono float samples. Each layer runs an oscillator or held noise
 * through its filters and envelope before it is mixed in. One noise generator, seeded from the
 * recipe, is shared by the layers, so their order affects which random values each noise layer
 * gets.
 */
#include "tools/sounds/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace Tools::Sounds {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Every clip fades in and out over a few milliseconds, so no clip starts or ends with a click.
constexpr double EdgeFade = 0.004;

// xorshift32: a fixed algorithm, so the noise is the same on every machine.
struct Noise {
    // Must not be zero: the shifts and XORs would then yield zero forever.
    uint32_t State;
    double Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return static_cast<double>(State) / 4294967295.0 * 2.0 - 1.0;
    }
};

double Oscillator(Wave shape, double phase, double duty, Noise& noise) {
    const double cycle = phase - std::floor(phase); // 0..1
    switch (shape) {
    case Wave::Sine:
        return std::sin(TwoPi * cycle);
    case Wave::Square:
        return cycle < duty ? 1.0 : -1.0;
    case Wave::Triangle:
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    case Wave::Saw:
        return 2.0 * cycle - 1.0;
    case Wave::Noise:
        return noise.Next();
    }
    return 0.0;
}

// Gain at t seconds into the layer. With Attack 0.005, Hold 0, Decay 0.1 and Curve 3, t = 0.055 is
// halfway through the decay and gives 0.5 cubed, 0.125.
double Envelope(const Layer& layer, double t) {
    if (t < layer.Attack) return layer.Attack > 0.0 ? t / layer.Attack : 1.0;
    t -= layer.Attack;
    if (t < layer.Hold) return 1.0;
    t -= layer.Hold;
    if (layer.Decay <= 0.0) return 0.0;
    if (t >= layer.Decay) return 0.0;
    return std::pow(1.0 - t / layer.Decay, layer.Curve);
}

// One-pole smoothing coefficient for a cut-off frequency.
double OnePole(double cutoff, int sampleRate) { return 1.0 - std::exp(-TwoPi * cutoff / sampleRate); }

void AddLayer(const Layer& layer, const Recipe& recipe, int sampleRate, Noise& noise, std::vector<double>& mix) {
    const size_t total = mix.size();
    const size_t first = static_cast<size_t>(std::llround(layer.Start * sampleRate));
    const double length = layer.Length > 0.0 ? layer.Length : recipe.Length - layer.Start;
    // Clamping first to total keeps the unsigned subtraction from wrapping when a layer starts
    // past the end of the clip; count is then 0.
    const size_t count = std::min(total - std::min(first, total), static_cast<size_t>(std::llround(length * sampleRate)));
    const double end = layer.EndFrequency > 0.0 ? layer.EndFrequency : layer.Frequency;
    // A coefficient of 1 makes low equal to the input, so the filter passes it unchanged.
    const double lowPass = layer.LowPass > 0.0 ? OnePole(layer.LowPass, sampleRate) : 1.0;
    const double highPass = layer.HighPass > 0.0 ? OnePole(layer.HighPass, sampleRate) : 0.0;
    double phase = 0.0, low = 0.0, slow = 0.0, held = 0.0;
    // Noise is sample-and-hold at the layer's frequency: a higher frequency gives a brighter hiss.
    double noisePhase = 1.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double progress = length > 0.0 ? t / length : 0.0;
        // Halfway from 440 to 880 Hz, the exponential sweep gives about 622 Hz and the linear one
        // 660. Progress follows the unclipped length, so a layer cut off by the clip's end stops
        // partway through its sweep.
        double frequency = layer.ExponentialSweep ? layer.Frequency * std::pow(end / layer.Frequency, progress)
                                                  : layer.Frequency + (end - layer.Frequency) * progress;
        if (layer.Vibrato > 0.0) frequency *= 1.0 + layer.VibratoDepth * std::sin(TwoPi * layer.Vibrato * t);
        double value;
        if (layer.Shape == Wave::Noise) {
            noisePhase += frequency / sampleRate;
            if (noisePhase >= 1.0) {
                noisePhase -= std::floor(noisePhase);
                held = noise.Next();
            }
            value = held;
        } else {
            value = Oscillator(layer.Shape, phase, layer.Duty, noise);
            // Phase is accumulated per sample, so a changing frequency bends the pitch without a
            // jump in the waveform.
            phase += frequency / sampleRate;
        }
        low += (value - low) * lowPass;
        value = low;
        if (highPass > 0.0) {
            // The slow average tracks the low frequencies, and subtracting it leaves the high
            // ones.
            slow += (value - slow) * highPass;
            value -= slow;
        }
        mix[first + i] += layer.Amplitude * Envelope(layer, t) * value;
    }
}

} // namespace

Engine::WavData Synthesize(const Recipe& recipe, int sampleRate) {
    const size_t frames = static_cast<size_t>(std::llround(recipe.Length * sampleRate));
    std::vector<double> mix(frames, 0.0);
    Noise noise{recipe.Seed == 0 ? 1u : recipe.Seed};
    for (const Layer& layer : recipe.Layers) AddLayer(layer, recipe, sampleRate, noise, mix);
    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    // A silent mix keeps scale 1, which avoids dividing by zero. The peak is measured before the
    // edge fades are applied.
    const double scale = recipe.Peak > 0.0 && peak > 0.0 ? recipe.Peak / peak : 1.0;
    // At 48000 Hz this is 192 samples. The cap of half the clip keeps the two fades from
    // overlapping, and a one-sample clip gets no fade.
    const size_t fade = std::min(frames / 2, static_cast<size_t>(EdgeFade * sampleRate));
    Engine::WavData wav;
    wav.SampleRate = sampleRate;
    wav.Channels = 1;
    wav.Samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        double gain = scale;
        if (i < fade) gain *= static_cast<double>(i) / fade;
        if (frames - 1 - i < fade) gain *= static_cast<double>(frames - 1 - i) / fade;
        wav.Samples[i] = static_cast<float>(std::clamp(mix[i] * gain, -1.0, 1.0));
    }
    return wav;
}

std::vector<uint8_t> SynthesizeWav(const Recipe& recipe, int sampleRate) {
    return Engine::EncodeWav(Synthesize(recipe, sampleRate), 16);
}

} // namespace Tools::Sounds
