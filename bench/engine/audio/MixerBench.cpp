// One second of audio with forty voices playing at once (a big battle with the win jingle on
// top), mixed by the game's mixer in device-sized blocks, against a plain loop summing the same
// samples: the ratio is what resampling, the voice table, the limiter and the soft clipper cost.
#include "bench/common/SameRunTimes.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int Voices = 40;
constexpr int Rate = Engine::AudioMixer::PreferredRate;
constexpr int Block = 1024; // the device's block

std::vector<std::vector<float>> VoiceSamples() {
    std::vector<std::vector<float>> voices(Voices);
    for (int v = 0; v < Voices; ++v) {
        voices[static_cast<size_t>(v)].resize(static_cast<size_t>(Rate));
        for (int i = 0; i < Rate; ++i)
            voices[static_cast<size_t>(v)][static_cast<size_t>(i)] = 0.5f * std::sin(0.01f * static_cast<float>((v + 1) * i));
    }
    return voices;
}

void BM_MixFortyVoices(benchmark::State& state) {
    const auto samples = VoiceSamples();
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    for (int v = 0; v < Voices; ++v) clips.push_back(Engine::AudioClip::Create("v", Rate, 1, samples[static_cast<size_t>(v)]));
    Engine::AudioMixer mixer;
    std::vector<Engine::VoiceId> ids;
    for (int v = 0; v < Voices; ++v) ids.push_back(mixer.CreateVoice("v" + std::to_string(v)));
    std::vector<float> out(2 * Block);
    for (auto _ : state) {
        for (int v = 0; v < Voices; ++v) mixer.Play(ids[static_cast<size_t>(v)], clips[static_cast<size_t>(v)], 1.0f, false);
        for (int done = 0; done < Rate; done += Block) {
            mixer.Mix(out.data(), std::min(Block, Rate - done), Rate);
            benchmark::DoNotOptimize(out.data());
        }
    }
}

void BM_PlainSum(benchmark::State& state) {
    const auto samples = VoiceSamples();
    std::vector<float> out(2 * Block);
    for (auto _ : state) {
        for (int done = 0; done < Rate; done += Block) {
            const int frames = std::min(Block, Rate - done);
            std::fill(out.begin(), out.end(), 0.0f);
            for (int v = 0; v < Voices; ++v) {
                const float* voice = samples[static_cast<size_t>(v)].data() + done;
                for (int i = 0; i < frames; ++i) {
                    out[static_cast<size_t>(2 * i)] += voice[i];
                    out[static_cast<size_t>(2 * i + 1)] += voice[i];
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
}

BENCHMARK(BM_MixFortyVoices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSum)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        times.PrintRatio("mix_forty_voices", "BM_MixFortyVoices", "plain_sum", "BM_PlainSum");
    });
}
