#pragma once

namespace Game {

class MonsterView;

// How far a lone squad member's slot slides toward the centre slot: ExpoIn of the hero's side
// offset over the largest one, clamped to 0..1 (0 when the largest offset is not above 0).
float LoneMemberBlend(float heroOffsetX, float maxHeroOffsetX);
// The resistance a hit is divided by: a value of 0 or less (never a valid divisor) counts as 1.
float EffectiveResistance(float resistance);
// Every gun of every evolution of the monster on or off.
void SetGunsActive(MonsterView& view, bool active);
// A hit effect from the blood pool at the monster's position (nothing without a pool).
void PlayBlood(MonsterView& view);

} // namespace Game
