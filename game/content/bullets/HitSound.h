#pragma once

#include <cstdint>
#include <vector>

namespace Game {

// The bullet's hit on a monster: a short, dull thump with a bright click on top, synthesized
// and written as a 16-bit mono WAV file image.
std::vector<uint8_t> SynthesizeHitSoundWav();

} // namespace Game
