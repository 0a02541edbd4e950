#pragma once

#include "engine/camera/ImpulseSource.h"
#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/gameplay/EarthquakeSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/vibration/IVibrationManager.h"

#include <memory>

namespace Game::Controllers::Gameplay {

// Shakes the camera through the rig's impulse source and vibrates the phone for a few heavy
// moments, one preset each. A preset with a cooldown blocks every preset (shake and vibration)
// until its envelope has run out, or until the next load or restart.
class EarthquakeController : public Corvane::Essence::Controller {
public:
    EarthquakeController(Engine::ImpulseSource& impulseSource, std::shared_ptr<GameModel> model,
                         std::shared_ptr<EarthquakeSettings> settings, std::shared_ptr<IVibrationManager> vibrationManager);

    bool IsCooldown() const { return _isCooldown; }

private:
    void RegisterEvent(const Corvane::Essence::CorvaneEvent<>& event, const EarthquakePreset& preset);
    // A typed event; the payload is ignored.
    template <class T>
    void RegisterEvent(const Corvane::Essence::CorvaneEvent<T>& event, const EarthquakePreset& preset);
    void ApplyPreset(const EarthquakePreset& preset);
    void Earthquake(const EarthquakePreset& preset);
    void ClearCooldown();

    Engine::ImpulseSource& _impulseSource;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<EarthquakeSettings> _settings;
    std::shared_ptr<IVibrationManager> _vibrationManager;
    bool _isCooldown = false;
    // The delayed clear of the cooldown now running; cancelled with it.
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _cooldownClear;
};
REFLECT_TYPE(EarthquakeController, Corvane::Essence::Controller);

} // namespace Game::Controllers::Gameplay
