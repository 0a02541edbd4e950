#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/gameplay/SlowMoSettings.h"

#include <memory>

namespace Game {

// Plays a slow motion (time scale down, hold, back up) when a registered event arrives, and puts
// the time scale, the physics step and the camera rig's update phase back to normal at every
// restart, next level and load. One slow motion runs at a time: a second event replaces the
// running one. The time scale and the physics step are process-wide; nothing else in the run
// writes them.
class SlowMoController : public Corvane::Essence::Controller {
public:
    SlowMoController(std::shared_ptr<SlowMoSettings> settings, Engine::CameraBrain& cameraBrain);

    // A listener on the event that plays the preset.
    void RegisterPreset(const Corvane::Essence::CorvaneEvent<>& event, const SlowMoPreset& preset);
    // The same for an event with a payload, which is ignored.
    template <class T>
    void RegisterPreset(const Corvane::Essence::CorvaneEvent<T>& event, const SlowMoPreset& preset) {
        AddListener(event, Corvane::Signals::Callback<>([this, preset] { StartSlowMo(preset); }));
    }
    // Stops a slow motion under way (time scale 1, the normal step) and plays the preset.
    void StartSlowMo(const SlowMoPreset& preset);
    // The physics step of the target frame rate (1/60 s).
    void ResetFixedDeltaTime();
    // Camera rig in the fixed step, time scale 1, the normal physics step, no slow motion.
    void Reset();

    bool IsPlaying() const;
    // 1 / target frame rate; 1/60 s while no rate is set.
    static float BaseFixedDeltaTime();

private:
    Engine::Routine SlowMoCoroutine(SlowMoPreset preset);
    static void ApplyTimeScale(const SlowMoPreset& preset, float timeScale);

    std::shared_ptr<SlowMoSettings> _settings;
    Engine::Handle<Engine::CameraBrain> _cameraBrain;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _slowMo;
};
REFLECT_TYPE(SlowMoController, Corvane::Essence::Controller);

} // namespace Game
