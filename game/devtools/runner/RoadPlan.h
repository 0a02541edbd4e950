#pragma once

#include <vector>

namespace Game::Runner {

// What the bot knows of the road ahead, in road terms: distance along the road from its start
// and offset to its right (negative: left), in world units.
struct RoadGoal {
    float Distance = 0.0f;
    float Offset = 0.0f;
    // Gates are what the bot runs for; a pickup only while no gate is in sight.
    bool IsGate = true;
};

// A stretch of road a hazard covers: from..to along the road, left..right across it.
struct HazardSpan {
    float From = 0.0f;
    float To = 0.0f;
    float Left = 0.0f;
    float Right = 0.0f;
};

// The bot's choice of where to run: the offset in -maxOffset..maxOffset that keeps clear of every
// hazard in the stretch just ahead and lies closest to the next gate (the nearest one when gates
// stand side by side), staying put when nothing asks for a move.
struct RoadPlan {
    // How far ahead hazards are looked at, and how wide a berth they get (the hero's half-width
    // and a margin).
    static constexpr float LookAhead = 14.0f;
    static constexpr float LookBehind = 1.0f;
    static constexpr float Clearance = 0.9f;
    // Gates that far ahead are steered for; a gate passed by more than this counts as behind.
    static constexpr float GoalRange = 45.0f;
    static constexpr float PickupRange = 16.0f;
    static constexpr float Step = 0.1f;

    std::vector<RoadGoal> Goals; // sorted by distance

    // The next gate ahead of the hero, else the next pickup, or none.
    const RoadGoal* NextGoal(float heroDistance, float heroOffset) const;
    const RoadGoal* NextGoal(float heroDistance, float heroOffset, bool gates) const;
    float ChooseOffset(float heroDistance, float heroOffset, const std::vector<HazardSpan>& hazards, float maxOffset) const;
};

} // namespace Game::Runner
