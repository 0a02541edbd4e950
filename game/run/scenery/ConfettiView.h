#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/shell/data/LevelEnums.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Game {

struct ConfettiPreset;

// Confetti at the end of a level: one set of effects per kind of level, played one after another
// after a delay. Started is raised when the first effect is about to play.
class ConfettiView : public Engine::Behaviour<ConfettiView> {
public:
    using Effects = std::vector<Engine::Handle<Engine::ParticleSystem>>;

    Effects _regularEffects;
    Effects _bossEffects;
    Effects _bonusEffects;

    Corvane::Signals::Signal<> Started;

    ConfettiView() = default;
    ConfettiView(const ConfettiView&) = default;

    // Regular and Creative levels: the regular effects; Bonus and Boss: their own; any other type
    // (or no preset) shows nothing.
    void PlayEffects(LevelType type, const ConfettiPreset* preset);
    // Shows the view and plays the effects after the preset's delay, its interval apart.
    void PlayEffects(const Effects& effects, const ConfettiPreset& preset);
    // Hides the view; a pending play is dropped and every effect stopped and cleared.
    void Hide();

    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Engine::Routine PlayEffectsCoroutine(Engine::Handle<ConfettiView> self, Effects effects, float delay,
                                                float interval);
};

} // namespace Game
