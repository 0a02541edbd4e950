/*
 * Scores sideways positions on the road and returns the cheapest one. The goal lookup supplies the
 * wanted offset; each candidate then pays for its distance from that offset, a little for leaving
 * the hero's place, and heavily for every near hazard it touches. Nothing is stored between calls.
 */
#include "game/devtools/runner/RoadPlan.h"

#include <cmath>

namespace Game::Runner {

const RoadGoal* RoadPlan::NextGoal(float heroDistance, float heroOffset) const {
    if (const RoadGoal* gate = NextGoal(heroDistance, heroOffset, true)) return gate;
    return NextGoal(heroDistance, heroOffset, false);
}

const RoadGoal* RoadPlan::NextGoal(float heroDistance, float heroOffset, bool gates) const {
    const RoadGoal* best = nullptr;
    const float range = gates ? GoalRange : PickupRange;
    for (const RoadGoal& goal : Goals) {
        if (goal.IsGate != gates) continue;
        if (goal.Distance <= heroDistance + 0.5f || goal.Distance > heroDistance + range) continue;
        // Goals are sorted by distance, so the first one more than 1 unit past the best ends the
        // search: with the best at 20, a goal at 20.8 still competes and one at 21.5 stops the
        // loop.
        if (best && goal.Distance > best->Distance + 1.0f) break;
        // Gates side by side: the one nearer to the hero; ties keep the first.
        if (!best || std::fabs(goal.Offset - heroOffset) < std::fabs(best->Offset - heroOffset)) best = &goal;
    }
    return best;
}

float RoadPlan::ChooseOffset(float heroDistance, float heroOffset, const std::vector<HazardSpan>& hazards,
                             float maxOffset) const {
    const RoadGoal* goal = NextGoal(heroDistance, heroOffset);
    const float wanted = goal ? goal->Offset : heroOffset;
    // The small addend saves the outermost step when the division lands just under a whole number.
    const int steps = static_cast<int>(std::floor(maxOffset / Step + 1e-4f));
    float bestOffset = heroOffset;
    float bestCost = INFINITY;
    for (int i = -steps; i <= steps; ++i) {
        const float x = static_cast<float>(i) * Step;
        float cost = std::fabs(x - wanted) + 0.1f * std::fabs(x - heroOffset);
        for (const HazardSpan& span : hazards) {
            if (span.To < heroDistance - LookBehind || span.From > heroDistance + LookAhead) continue;
            if (x < span.Left - Clearance || x > span.Right + Clearance) continue;
            // A nearer hazard weighs more, so the bot first gets out of the way of what comes first.
            const float ahead = std::fmax(0.0f, span.From - heroDistance);
            // That makes 2000 for a hazard already reached, 1500 at 7 units ahead and 1000 at 14;
            // overlapping hazards add up.
            cost += 1000.0f * (1.0f + (LookAhead - ahead) / LookAhead);
        }
        if (cost < bestCost - 1e-5f) {
            bestCost = cost;
            bestOffset = x;
        }
    }
    return bestOffset;
}

} // namespace Game::Runner
