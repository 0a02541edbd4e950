#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/gameplay/VibrationType.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/vibration/IVibrationManager.h"

#include <memory>

namespace Game::Controllers::Gameplay {

// The haptics of the game: some thirty events, each with its vibration pattern, played while
// the player's vibration switch is on. On iOS the counter's ticks (gems flying in) also give a
// light tap, at most 15 a second.
class FeedbackController : public Corvane::Essence::Controller {
public:
    static constexpr float MinIntervalSec = 1.0f / 15.0f;

    FeedbackController(std::shared_ptr<IVibrationManager> vibrationManager, std::shared_ptr<GameModel> model);

    // A counter tick: a light tap unless the last one vibrated less than MinIntervalSec ago
    // (real time). Heard only in iOS builds.
    void OnCounterTick();

private:
    void RegisterFeedback(const Corvane::Essence::CorvaneEvent<>& event, VibrationType type);
    // A typed event; the payload is ignored.
    template <class T>
    void RegisterFeedback(const Corvane::Essence::CorvaneEvent<T>& event, VibrationType type);
    void PlayVibration(VibrationType type);

    std::shared_ptr<IVibrationManager> _vibrationManager;
    std::shared_ptr<GameModel> _model;
    float _lastTimeStamp = 0.0f;
};
REFLECT_TYPE(FeedbackController, Corvane::Essence::Controller);

} // namespace Game::Controllers::Gameplay
