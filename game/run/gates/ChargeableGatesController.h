#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/gates/ChargeableGate.h"
#include "game/shell/settings/gameplay/ChargeableGatesSettings.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game {

// The gates of one kind, as the root hands them to their controller. Unlike the snapshot of
// ChargeableGatesList, Gates copies the live list the objects factory fills into the given one,
// so each load sees that load's gates (the controllers are made at start-up, before any level).
struct ChargeableGatesSource {
    std::function<void(std::vector<ChargeableGate*>&)> Gates;
};
REFLECT_TYPE(ChargeableGatesSource);

// Counts the bullet hits of one kind of chargeable gate: each hit moves the counter by one and
// pulses its text; a finite gate reaching 0 is charged (its counter shrinks away when hidable,
// GatesEvents.GateCharged) and counts no more hits until the next load or restart.
class ChargeableGatesController : public Corvane::Essence::Controller {
public:
    ChargeableGatesController(std::shared_ptr<ChargeableGatesSource> gates, std::shared_ptr<ChargeableGatesSettings> settings);
    ~ChargeableGatesController() override;

    // The gates of the loaded level (taken at each load, dropped at the clearing).
    const std::vector<ChargeableGate*>& Gates() const { return _current; }

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void Reset();
    void OnLevelClear();
    void OnBulletTriggered(ChargeableGate* const& gate);
    void OnCounterChanged(ChargeableGate* const& gate);
    void OnCharged(ChargeableGate* const& gate);

    std::function<void(std::vector<ChargeableGate*>&)> _gates;
    std::shared_ptr<ChargeableGatesSettings> _settings;
    std::vector<ChargeableGate*> _current;
    // The gates listened to, so the clearing reaches each even after the list changed.
    std::vector<Engine::Handle<ChargeableGate>> _listened;
};
REFLECT_TYPE(ChargeableGatesController, Corvane::Essence::Controller);

} // namespace Game
