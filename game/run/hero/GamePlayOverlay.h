#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class GameObject;
}

namespace Game {

// The two full-screen overlays of the run: the boss warning when a boss arena is reached and the
// red flash when a squad monster is hurt. Each hides itself after a while of game time, so they
// stay up while time stands still.
class GamePlayOverlay : public Engine::Behaviour<GamePlayOverlay> {
public:
    static constexpr float BossOverlayDuration = 2.0f;
    static constexpr float DamageOverlayDuration = 0.5f;

    // The last overlay that woke; null when none is awake.
    static GamePlayOverlay* I() { return _instance; }

    // Set when the scene is built.
    Engine::Handle<Engine::GameObject> bossOverlay;
    Engine::Handle<Engine::GameObject> damageOverlay;

    GamePlayOverlay() = default;
    GamePlayOverlay(const GamePlayOverlay&) = default;

    // Shown again at each call; hidden 2 s after each call.
    void ShowBossOverlay();
    // A flash already shown is neither restarted nor prolonged.
    void ShowDamageOverlay();
    static Engine::Routine HideOverlayAfterDelay(Engine::Handle<Engine::GameObject> overlay, float delay);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static inline GamePlayOverlay* _instance = nullptr;
};

} // namespace Game
