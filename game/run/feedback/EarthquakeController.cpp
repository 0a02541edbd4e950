/*
 * Turns game events into a camera impulse and a phone vibration. The constructor ties each event
 * to one preset, and every such event ends up in ApplyPreset, which drops it during a cooldown,
 * skips the shake on a completed level and vibrates if the player allows it. Earthquake writes the
 * preset into the shared impulse source, fires it and may start the cooldown. Loading or
 * restarting a level clears that cooldown together with its pending timer.
 */
#include "game/run/feedback/EarthquakeController.h"

#include "engine/camera/ImpulseSource.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/EarthquakeSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/vibration/IVibrationManager.h"

namespace Game::Controllers::Gameplay {

using namespace Game::Events;

EarthquakeController::EarthquakeController(Engine::ImpulseSource& impulseSource, std::shared_ptr<GameModel> model,
                                           std::shared_ptr<EarthquakeSettings> settings,
                                           std::shared_ptr<IVibrationManager> vibrationManager)
    : _impulseSource(impulseSource), _model(std::move(model)), _settings(std::move(settings)),
      _vibrationManager(std::move(vibrationManager)) {
    // The presets are read through the member because the settings parameter has already been
    // moved from. MultiplierPreset and BigBossPreset each serve two events, so tuning one changes
    // both moments.
    RegisterEvent(GameEvents::FinalKick, _settings->FinalKickPreset);
    RegisterEvent(GameEvents::MultiplierReached, _settings->MultiplierPreset);
    RegisterEvent(GameEvents::WallCollided, _settings->MultiplierPreset);
    RegisterEvent(BigBossEvents::BattleFailed, _settings->BigBossPreset);
    RegisterEvent(BigBossEvents::BattleWin, _settings->BigBossPreset);
    RegisterEvent(BigBossEvents::Impact, _settings->ImpactPreset);
    AddListener(LevelEvents::Loaded, this, &EarthquakeController::ClearCooldown);
    AddListener(LevelEvents::Restart, this, &EarthquakeController::ClearCooldown);
}

// The presets live in the settings object, which the controller holds for its whole life.
void EarthquakeController::RegisterEvent(const Corvane::Essence::CorvaneEvent<>& event, const EarthquakePreset& preset) {
    // The lambda keeps the preset's address, not a copy, so the values are read when the event
    // fires.
    const EarthquakePreset* chosen = &preset;
    AddListener(event, Corvane::Signals::Callback<>([this, chosen] { ApplyPreset(*chosen); }));
}

template <class T>
void EarthquakeController::RegisterEvent(const Corvane::Essence::CorvaneEvent<T>& event, const EarthquakePreset& preset) {
    const EarthquakePreset* chosen = &preset;
    AddListener(event, Corvane::Signals::Callback<const T&>([this, chosen](const T&) { ApplyPreset(*chosen); }));
}

void EarthquakeController::ApplyPreset(const EarthquakePreset& preset) {
    if (_isCooldown) return;
    // A completed level gets no shake and, since only Earthquake starts a cooldown, none of those
    // either; the vibration still plays.
    if (_model->LevelState != LevelState::Completed) Earthquake(preset);
    if (_model->IsVibrationEnabled()) _vibrationManager->PlayVibration(preset.Vibration);
}

void EarthquakeController::Earthquake(const EarthquakePreset& preset) {
    Engine::ImpulseDefinition& definition = _impulseSource.Definition;
    definition.AmplitudeGain = preset.Amplitude;
    definition.FrequencyGain = preset.Frequency;
    definition.Randomize = preset.Randomize;
    // The attack and the shapes stay as authored on the source.
    Engine::ImpulseEnvelope& envelope = definition.TimeEnvelope;
    // The definition belongs to the source and keeps its values between shakes, so both times are
    // written on each call. Otherwise a preset without custom timings would inherit those of the
    // one before it.
    envelope.SustainTime = preset.CustomTimings ? preset.SustainTime : _settings->DefaultSustainTime;
    envelope.DecayTime = preset.CustomTimings ? preset.DecayTime : _settings->DefaultDecayTime;
    _impulseSource.GenerateImpulse(1.0f);

    if (preset.Cooldown) {
        _isCooldown = true;
        // The cooldown lasts as long as the whole envelope: attack 0.1, sustain 0.2 and decay 0.7
        // block further presets for 1.0.
        const float duration = envelope.AttackTime + envelope.SustainTime + envelope.DecayTime;
        _cooldownClear = DelayedCall(duration, [this] {
            _isCooldown = false;
            _cooldownClear.reset();
        });
    }
}

void EarthquakeController::ClearCooldown() {
    // The pending clear belongs to the cooldown cleared here: left running, it would end the
    // next level's first cooldown early.
    if (_cooldownClear) StopCoroutine(_cooldownClear);
    _cooldownClear.reset();
    _isCooldown = false;
}

} // namespace Game::Controllers::Gameplay
