/*
 * Runs slow motion as a coroutine that writes the global time scale, and for some presets the
 * physics step, in three stages: fade in, hold, fade out. The camera updates in LateUpdate during
 * the effect and returns to FixedUpdate at its end or in Reset. Starting another effect cancels
 * the current one first.
 */
#include "game/run/sun/SlowMoController.h"

#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;
using Events::GameEvents;
using Events::LevelEvents;

SlowMoController::SlowMoController(std::shared_ptr<SlowMoSettings> settings, Engine::CameraBrain& cameraBrain)
    : _settings(std::move(settings)), _cameraBrain(&cameraBrain) {
    AddListener(LevelEvents::Restart, this, &SlowMoController::Reset);
    AddListener(LevelEvents::Next, this, &SlowMoController::Reset);
    AddListener(LevelEvents::Loaded, this, &SlowMoController::Reset);
    RegisterPreset(GameEvents::LastWallBroken, _settings->WallPreset);
}

// The callback holds its own copy of the preset, so later changes to the settings do not reach it.
void SlowMoController::RegisterPreset(const Corvane::Essence::CorvaneEvent<>& event, const SlowMoPreset& preset) {
    AddListener(event, Corvane::Signals::Callback<>([this, preset] { StartSlowMo(preset); }));
}

float SlowMoController::BaseFixedDeltaTime() {
    const int rate = Engine::Time::TargetFrameRate();
    return rate > 0 ? 1.0f / static_cast<float>(rate) : 1.0f / 60.0f;
}

void SlowMoController::ResetFixedDeltaTime() { Engine::Time::SetFixedDeltaTime(BaseFixedDeltaTime()); }

void SlowMoController::Reset() {
    if (Engine::CameraBrain* brain = _cameraBrain.Get()) brain->UpdateMethod = Engine::CameraUpdateMethod::FixedUpdate;
    Engine::Time::SetTimeScale(1.0f);
    ResetFixedDeltaTime();
    StopAllCoroutines();
    _slowMo.reset();
}

// The handle stays set after the routine has run out, so its presence alone does not mean playing.
bool SlowMoController::IsPlaying() const { return _slowMo && !_slowMo->IsFinished(); }

// A cancelled routine never reaches its closing lines, so the clock is restored here. The camera
// phase is left to the new routine, which sets it itself.
void SlowMoController::StartSlowMo(const SlowMoPreset& preset) {
    if (_slowMo) {
        StopCoroutine(_slowMo);
        _slowMo.reset();
        Engine::Time::SetTimeScale(1.0f);
        ResetFixedDeltaTime();
    }
    _slowMo = StartCoroutine(SlowMoCoroutine(preset));
}

void SlowMoController::ApplyTimeScale(const SlowMoPreset& preset, float timeScale) {
    Engine::Time::SetTimeScale(timeScale);
    // With a scale of 0.2 at 60 frames per second the step becomes 1/300 s, which keeps physics at
    // about 60 steps per real second instead of 12.
    if (preset.IsPhysicsScaled) Engine::Time::SetFixedDeltaTime(timeScale * BaseFixedDeltaTime());
}

// The preset is taken by value because the routine outlives the caller's reference.
Engine::Routine SlowMoController::SlowMoCoroutine(SlowMoPreset preset) {
    if (Engine::CameraBrain* brain = _cameraBrain.Get()) brain->UpdateMethod = Engine::CameraUpdateMethod::LateUpdate;
    if (preset.Delay > 0.0f) {
        Engine::WaitForSeconds delay(preset.Delay);
        co_await delay;
    }
    Engine::Routine fadeIn = Tweener::TweenUnscaled(preset.FadeInTime, &Easing::QuadOut, [preset](float progress) {
        ApplyTimeScale(preset, 1.0f + progress * (preset.TimeScale - 1.0f));
    });
    co_await std::move(fadeIn);
    // Real time keeps the hold at its set length: 0.5 s counted in game time at a scale of 0.2
    // would last 2.5 s.
    Engine::WaitForSecondsRealtime idle(preset.IdleTime);
    co_await idle;
    Engine::Routine fadeOut = Tweener::TweenUnscaled(preset.FadeOutTime, &Easing::SineIn, [preset](float progress) {
        ApplyTimeScale(preset, preset.TimeScale + progress * (1.0f - preset.TimeScale));
    });
    co_await std::move(fadeOut);
    ResetFixedDeltaTime();
    if (Engine::CameraBrain* brain = _cameraBrain.Get()) brain->UpdateMethod = Engine::CameraUpdateMethod::FixedUpdate;
}

} // namespace Game
