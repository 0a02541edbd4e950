#pragma once

#include "engine/math/Color.h"

#include <array>
#include <string_view>

// The looks the environment settings name ("materials/Environment/Sky<Look>", "Road<Look>",
// "Arena<Look>"): colours of primitives, no art.
namespace Game::Content {

struct LevelLook {
    std::string_view Name;
    Engine::Color SkyTop;
    Engine::Color SkyHorizon;
    Engine::Color SkyBottom;
    Engine::Color Road;
    Engine::Color Arena;
};

inline constexpr std::array<LevelLook, 8> LevelLooks{{
    {"Meadow", {0.30f, 0.58f, 0.95f, 1}, {0.72f, 0.88f, 1.00f, 1}, {0.55f, 0.75f, 0.55f, 1}, {0.88f, 0.70f, 0.45f, 1}, {0.45f, 0.75f, 0.35f, 1}},
    {"Desert", {0.95f, 0.55f, 0.25f, 1}, {1.00f, 0.82f, 0.55f, 1}, {0.85f, 0.65f, 0.40f, 1}, {0.80f, 0.45f, 0.30f, 1}, {0.95f, 0.75f, 0.40f, 1}},
    {"Snow", {0.55f, 0.70f, 0.90f, 1}, {0.92f, 0.96f, 1.00f, 1}, {0.85f, 0.90f, 0.95f, 1}, {0.55f, 0.70f, 0.85f, 1}, {0.90f, 0.95f, 1.00f, 1}},
    {"Candy", {0.95f, 0.45f, 0.75f, 1}, {1.00f, 0.80f, 0.90f, 1}, {0.90f, 0.70f, 0.95f, 1}, {0.60f, 0.85f, 0.90f, 1}, {1.00f, 0.60f, 0.75f, 1}},
    {"Night", {0.05f, 0.06f, 0.20f, 1}, {0.20f, 0.18f, 0.40f, 1}, {0.10f, 0.10f, 0.20f, 1}, {0.35f, 0.35f, 0.50f, 1}, {0.30f, 0.25f, 0.55f, 1}},
    {"Bonus", {0.95f, 0.75f, 0.20f, 1}, {1.00f, 0.95f, 0.65f, 1}, {0.95f, 0.85f, 0.50f, 1}, {0.95f, 0.60f, 0.20f, 1}, {1.00f, 0.85f, 0.30f, 1}},
    {"Boss", {0.30f, 0.05f, 0.10f, 1}, {0.75f, 0.25f, 0.20f, 1}, {0.30f, 0.10f, 0.10f, 1}, {0.40f, 0.30f, 0.30f, 1}, {0.55f, 0.15f, 0.15f, 1}},
    {"Gym", {0.25f, 0.75f, 0.70f, 1}, {0.75f, 0.95f, 0.90f, 1}, {0.50f, 0.80f, 0.75f, 1}, {0.55f, 0.55f, 0.60f, 1}, {0.30f, 0.60f, 0.85f, 1}},
}};

// The city's blocks; a violet no look uses for its road or sky, so the backdrop reads apart.
inline constexpr Engine::Color CityColor{0.52f, 0.38f, 0.78f, 1};

} // namespace Game::Content
