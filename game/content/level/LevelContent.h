#pragma once

namespace Engine {
class Transform;
}

namespace Game::Content {

// The level's part of the game scene "Main", from primitives: the level root with the road and
// its start pad, the main arena, the placeholders, the sun, the chest, the confetti, the city
// root, the finish track and the effects warm-up, under the context's object. Registers first
// what the settings name: the arena meshes, the environment materials and the level templates
// ("Arena/MiddleArena", "Road/InfiniteSegment", "City/Pattern", "FinishTrack/Segment",
// "FinishTrack/End").
class LevelContent {
public:
    static constexpr const char* LevelName = "Level";
    static constexpr const char* RoadName = "Road";
    static constexpr const char* MainArenaName = "MainArena";
    static constexpr const char* CityName = "City";
    // The road strip is this wide (the level sources keep items within half of it).
    static constexpr float RoadWidth = 8.0f;

    static void RegisterAssets();
    static void Build(Engine::Transform& contextRoot);
};

} // namespace Game::Content
