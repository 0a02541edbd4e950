/*
 * Holds the fixed table of what each monster looks like, and the scale of each evolution size. A
 * row joins a monster type to a body plan, four colours and a set of feature flags, with further
 * values only where a row sets them. FindMonsterLook returns a null pointer for a type without a
 * row, and callers skip such a type, so it needs a row here before its sprites and clips are
 * registered or it appears in the gallery. MonsterSizeScale is independent of the table and
 * depends on the size alone.
 */
#include "game/content/monsters/MonsterLooks.h"

#include <array>

namespace Game {

namespace {

// Each cast to a byte keeps the low eight bits, so no masks are needed: 0x5B3A8C shifted right by
// 8 is 0x5B3A, which the cast cuts to 0x3A. The result is 91, 58, 140.
constexpr Engine::Color Hex(uint32_t rgb) {
    return Engine::Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                    static_cast<uint8_t>(rgb));
}

// Keeps the table rows short. All four colours are plain integers, so swapping two still compiles
// and just paints the wrong part.
constexpr MonsterPalette P(uint32_t body, uint32_t belly, uint32_t accent, uint32_t eye) {
    return {Hex(body), Hex(belly), Hex(accent), Hex(eye)};
}

using F = Feature;
using B = BodyPlan;

// One row per monster: its plan, colours and features. The colours follow the monster's
// projectile family (fire orange, poison green, dark purple, electric yellow, water blue, pink)
// so a squad reads at a glance.
const std::array<MonsterLook, 38> Looks{{
    {MonsterType::Bat, B::Flyer, P(0x5B3A8C, 0x8C6BB8, 0x3A2358, 0xFFD23F), F::Ears | F::Wings},
    {MonsterType::Bird, B::Flyer, P(0x3FA7F0, 0xE8F6FF, 0xFFB238, 0x1B1B2F), F::Wings | F::Tail | F::Beak},
    {MonsterType::Blossom, B::Walker, P(0xF59AC2, 0xFFE3EF, 0xE0407B, 0x2E7D32), F::Petals | F::Ears},
    {MonsterType::Bumble, B::Flyer, P(0xFFD23F, 0x2B2B2B, 0xBFE9FF, 0x2B2B2B), F::Wings | F::Antennae | F::Stinger},
    {MonsterType::Cactus, B::Walker, P(0x4CAF50, 0x9CD67A, 0xF7F3C8, 0x1B5E20), F::Spikes | F::Petals},
    {MonsterType::Cat, B::FourLegged, P(0xF39A3D, 0xFFE0B8, 0xC4621B, 0x43A047), F::Ears | F::Tail},
    {MonsterType::DarkDragon, B::FourLegged, P(0x3B2454, 0x7A4FA0, 0x1A1026, 0xFF3D7F),
     F::Horns | F::Wings | F::Tail | F::Spikes},
    {MonsterType::Dog, B::FourLegged, P(0xB9814B, 0xF2DCC0, 0x6B4426, 0x3E2723), F::Ears | F::Tail},
    {MonsterType::Dragon, B::FourLegged, P(0xE8542F, 0xFFC857, 0x9C2A10, 0xFFEB3B), F::Horns | F::Wings | F::Tail},
    {MonsterType::Flora, B::Blob, P(0x3DBE8B, 0xB8F2D6, 0x2F80ED, 0x0D47A1), F::Petals | F::Antennae},
    {MonsterType::Flower, B::Walker, P(0x7CCB5B, 0xD8F5C4, 0xFF6FA8, 0x1B5E20), F::Petals},
    {MonsterType::Haunt, B::Flyer, P(0x7E57C2, 0xD1C4E9, 0x4A2C82, 0xFFEB3B), F::Horns | F::Tail},
    {MonsterType::Hermit, B::Crawler, P(0x5EB6E4, 0xD6F0FF, 0xF08A5D, 0x0D3B66), F::Shell | F::Antennae},
    {MonsterType::Horror, B::Walker, P(0x4A2C6B, 0x8E6BB5, 0x1C0F2B, 0xFF1744), F::Horns | F::Spikes | F::Tail},
    {MonsterType::Mole, B::Walker, P(0x8D6E63, 0xFFE082, 0xFFB300, 0x212121), F::Ears},
    {MonsterType::Mushroom, B::Walker, P(0xF4E1C1, 0xFFF8E7, 0xD84343, 0x4E342E), F::Cap},
    {MonsterType::Phantom, B::Flyer, P(0x9575CD, 0xEDE7F6, 0x512DA8, 0x00E5FF), F::Cap | F::Tail},
    {MonsterType::Plant, B::Blob, P(0x66BB6A, 0xC5E1A5, 0x2E7D32, 0x1B5E20), F::Petals | F::Spikes},
    {MonsterType::Rabbit, B::Walker, P(0xFFF3C4, 0xFFFFFF, 0xFFC107, 0xE91E63), F::LongEars | F::Tail},
    {MonsterType::Reaper, B::Flyer, P(0x2D1B3D, 0x5E3B7A, 0xB0A8B9, 0xB388FF), F::Cap | F::Horns | F::Tail},
    {MonsterType::Scorpion, B::Crawler, P(0x7CB342, 0xDCEDC8, 0x33691E, 0xFFEB3B), F::Tail | F::Stinger | F::Horns, 4},
    {MonsterType::Shade, B::Blob, P(0x6A1B9A, 0xBA68C8, 0x311B92, 0xFFFF8D), F::Horns | F::Spikes},
    {MonsterType::Snake, B::Crawler, P(0x8BC34A, 0xF0F4C3, 0x558B2F, 0xFFC400), F::Tail | F::Horns, 0},
    {MonsterType::Spider, B::Crawler, P(0xFBC02D, 0x3E2723, 0x212121, 0xD50000), F::Antennae, 4},
    {MonsterType::Werewolf, B::Walker, P(0x8A8D99, 0xD7CCC8, 0xF57C00, 0xFFC400), F::Ears | F::Tail | F::Spikes},
    {MonsterType::Worm, B::Crawler, P(0x26A69A, 0xB2DFDB, 0x00796B, 0x004D40), F::Antennae | F::Tail, 0},
    {MonsterType::Angel, B::Flyer, P(0xFFF59D, 0xFFFFFF, 0xFFFFFF, 0x42A5F5), F::Wings | F::Halo},
    {MonsterType::Death, B::Flyer, P(0x1E1030, 0x4A2D6B, 0xCFC6DA, 0xE040FB), F::Cap | F::Horns | F::Wings},
    {MonsterType::Flame, B::Blob, P(0xFF7A1A, 0xFFD54F, 0xFF3D00, 0xFFFDE7), F::Spikes | F::Horns},
    {MonsterType::Icicle, B::Walker, P(0x9BE3FF, 0xE8FAFF, 0x4FC3F7, 0x01579B), F::Spikes | F::Horns},
    {MonsterType::Wind, B::Flyer, P(0xB3E5FC, 0xFFFFFF, 0x4FC3F7, 0x0277BD), F::Wings | F::Tail | F::Antennae},
    {MonsterType::Shellgun, B::FourLegged, P(0x4F8FE0, 0xCFE5FF, 0x2A4D8F, 0xFFEB3B), F::Shell | F::Tail},
    {MonsterType::Sproutback, B::FourLegged, P(0x8BC34A, 0xF1F8E9, 0xFF80AB, 0x33691E), F::Petals | F::Ears},
    {MonsterType::Emberwing, B::Flyer, P(0xFF8A3D, 0xFFE0B2, 0xD84315, 0xFFF176), F::Wings | F::Tail | F::Horns},
    {MonsterType::Jawtide, B::FourLegged, P(0x2BB3B1, 0xE0F7F6, 0x155E75, 0xFFFFFF), F::Spikes | F::Tail},
    {MonsterType::Brookbill, B::Walker, P(0x4DB6E8, 0xE1F5FE, 0xFFA726, 0x0D47A1), F::Beak | F::Tail},
    {MonsterType::Oracloid, B::Flyer, P(0xFFE45C, 0xFFF9C4, 0x7E57C2, 0x4527A0), F::Antennae | F::Halo},
    {MonsterType::BigYellow, B::Walker, P(0xFFD000, 0xFFF3A0, 0xE07B00, 0x3E2723), F::Ears | F::Horns | F::Tail, -1,
     1.15f},
}};

} // namespace

// Searches from the top and returns the first match, so a second row for the same type would never
// be found. The pointer leads into the constant table, so callers must not free it. The table's
// length is written out as 38: a new row needs that number raised, and raising it without adding a
// row leaves a default-made entry that this search also visits.
const MonsterLook* FindMonsterLook(MonsterType type) {
    for (const MonsterLook& look : Looks)
        if (look.Type == type) return &look;
    return nullptr;
}

// Medium is the reference size. A length of 0.5 becomes 0.36 for Small and 0.67 for Large, so the
// steps up are about 39% and then 34%.
float MonsterSizeScale(MonsterSize size) {
    switch (size) {
    case MonsterSize::Small: return 0.72f;
    case MonsterSize::Medium: return 1.0f;
    case MonsterSize::Large: return 1.34f;
    }
    // Reached only by a value outside the three sizes, which is treated as Medium.
    return 1.0f;
}

} // namespace Game
