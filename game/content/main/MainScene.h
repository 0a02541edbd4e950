#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// The authored objects of the game scene "Main", built in code: the composition root with its
// settings container, the camera rig (the game camera, the pointer the running cameras follow,
// one virtual camera per camera state), the game canvas, the bullet pool with the blood, explosion
// and plain particle pools, and the monsters' objects (the content registrar, the enemy team's root,
// the boss rig). Later subsystems add their views
// under the context here.
class MainScene {
public:
    static constexpr const char* ContextName = "GameContext";
    static constexpr const char* CameraViewName = "CameraView";
    static constexpr const char* CanvasName = "GameCanvas";
    static constexpr const char* PowerBarName = "PowerBar";

    static void Build(Engine::Scene& scene);
};

} // namespace Game
