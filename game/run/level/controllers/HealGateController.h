#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/run/gates/HealGateView.h"

#include <memory>
#include <vector>

namespace Game {

// Reports the hero's passage through a heal gate (GatesEvents.HealGatePassed): it listens to the
// gates of the level from its load until the next clearing.
class HealGateController : public Corvane::Essence::Controller {
public:
    explicit HealGateController(std::shared_ptr<std::vector<HealGateView*>> views);
    ~HealGateController() override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnLevelClear();
    void OnPassed();

    std::shared_ptr<std::vector<HealGateView*>> _views;
    // The gates listened to, so the clearing reaches each of them even after the list changed.
    std::vector<Engine::Handle<HealGateView>> _listened;
};
REFLECT_TYPE(HealGateController, Corvane::Essence::Controller);

} // namespace Game
