#pragma once

#include "engine/math/Color.h"
#include "game/shell/data/MonsterEnums.h"

#include <cstdint>

namespace Game {

// How a monster stands and moves.
enum class BodyPlan {
    Walker,     // upright on two legs, with two arms
    FourLegged, // a long body on four legs, head in front
    Flyer,      // a round body hovering on wings (or on nothing: ghosts)
    Blob,       // one squashy body, eyes on its front, no legs
    Crawler,    // a low, long body on pairs of short legs (or none: snakes, worms)
};

// What grows on a monster besides its plan.
enum class Feature : uint32_t {
    None = 0,
    Ears = 1u << 0,
    LongEars = 1u << 1,
    Horns = 1u << 2,
    Wings = 1u << 3,
    Tail = 1u << 4,
    Petals = 1u << 5,
    Shell = 1u << 6,
    Cap = 1u << 7,      // a mushroom cap or a hood over the head
    Spikes = 1u << 8,
    Antennae = 1u << 9,
    Beak = 1u << 10,
    Halo = 1u << 11,
    Stinger = 1u << 12, // the tail arches over the back
};
constexpr Feature operator|(Feature a, Feature b) {
    return static_cast<Feature>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(Feature set, Feature f) { return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) != 0; }

struct MonsterPalette {
    Engine::Color Body;
    Engine::Color Belly;
    Engine::Color Accent; // horns, wings, petals, shell, tail tip
    Engine::Color Eye;    // the iris; the white and the pupil are shared
};

struct MonsterLook {
    MonsterType Type = MonsterType::Unknown;
    BodyPlan Plan = BodyPlan::Walker;
    MonsterPalette Palette;
    Feature Features = Feature::None;
    int LegPairs = -1;  // crawlers: pairs of legs (-1: the plan's three)
    float Bulk = 1.0f;  // overall size against its plan (the big boss is bulkier)
};

// The look of a type; null for Unknown or a value that names no monster.
const MonsterLook* FindMonsterLook(MonsterType type);

// The uniform factor a size builds its geometry with.
float MonsterSizeScale(MonsterSize size);

} // namespace Game
