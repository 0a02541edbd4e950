#include "game/content/bullets/HitSound.h"

#include "engine/resources/Wav.h"

#include <cmath>
#include <numbers>

namespace Game {

namespace {
constexpr int SampleRate = 22050;
constexpr float Length = 0.12f;   // seconds: short enough for a volley of hits to stay distinct
constexpr float ThumpStart = 180; // Hz, falling to ThumpEnd over the sound
constexpr float ThumpEnd = 70;
constexpr float ClickLength = 0.012f;
} // namespace

std::vector<uint8_t> SynthesizeHitSoundWav() {
    Engine::WavData wav;
    wav.SampleRate = SampleRate;
    wav.Channels = 1;
    const int frames = static_cast<int>(Length * SampleRate);
    wav.Samples.resize(static_cast<size_t>(frames));
    // A fixed seed: the same sound on every run.
    uint32_t noise = 0x2545F491u;
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float progress = t / Length;
        const float frequency = ThumpStart + (ThumpEnd - ThumpStart) * progress;
        phase += 2.0 * std::numbers::pi * frequency / SampleRate;
        const float thump = static_cast<float>(std::sin(phase)) * std::exp(-progress * 5.0f);
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const float white = static_cast<float>(noise) / 4294967295.0f * 2.0f - 1.0f;
        const float click = t < ClickLength ? white * (1.0f - t / ClickLength) : 0.0f;
        // A short fade-in keeps the start from popping.
        const float attack = std::fmin(1.0f, static_cast<float>(i) / 32.0f);
        wav.Samples[static_cast<size_t>(i)] = attack * (0.75f * thump + 0.35f * click);
    }
    return Engine::EncodeWav(wav, 16);
}

} // namespace Game
