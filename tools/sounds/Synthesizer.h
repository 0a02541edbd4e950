#pragma once

#include "engine/resources/Wav.h"
#include "tools/sounds/SoundRecipe.h"

#include <cstdint>
#include <vector>

namespace Tools::Sounds {

// The clip of a recipe: mono samples at the sample rate. The same recipe gives the same samples
// on every run (the noise has its own seeded generator).
Engine::WavData Synthesize(const Recipe& recipe, int sampleRate);

// The 16-bit WAV file of a recipe.
std::vector<uint8_t> SynthesizeWav(const Recipe& recipe, int sampleRate);

} // namespace Tools::Sounds
