/*
 * Maps game events to vibration patterns through one table in the constructor. Each row adds a
 * listener that ignores any payload and calls PlayVibration, which checks the player's switch at
 * that moment, so a changed setting applies from the next event on. Counter ticks come in bursts
 * and therefore take their own path through OnCounterTick, which thins them out by time before
 * they reach the same PlayVibration.
 */
#include "game/run/feedback/FeedbackController.h"

#include "engine/time/Time.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/features/BadgesEvents.h"
#include "game/shell/events/features/ChestRoomEvents.h"
#include "game/shell/events/features/SkinTeasingEvents.h"
#include "game/shell/events/features/WordsEvents.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/vibration/IVibrationManager.h"

namespace Game::Controllers::Gameplay {

using namespace Game::Events;

FeedbackController::FeedbackController(std::shared_ptr<IVibrationManager> vibrationManager, std::shared_ptr<GameModel> model)
    : _vibrationManager(std::move(vibrationManager)), _model(std::move(model)) {
    // Overload resolution picks the plain RegisterFeedback for events without a payload and the
    // template, with T deduced, for typed ones, so the rows look alike. FinalKick,
    // MultiplierReached and WallCollided are also heard by EarthquakeController, which plays its
    // own preset's vibration; changing a pattern here leaves that one as it is.
    RegisterFeedback(ChestRoomEvents::ChestOpened, VibrationType::Double);
    RegisterFeedback(ChestRoomEvents::BestPrizeCollected, VibrationType::Triple);
    RegisterFeedback(CollectablesEvents::Thrown, VibrationType::Heavy);
    RegisterFeedback(CollectablesEvents::Received, VibrationType::Medium);
    RegisterFeedback(BattleEvents::Failed, VibrationType::HeavyTriple);
    RegisterFeedback(GameEvents::Click, VibrationType::Medium);
    RegisterFeedback(GameEvents::FinalKick, VibrationType::Double);
    RegisterFeedback(GameEvents::Confetti, VibrationType::Double);
    RegisterFeedback(GameEvents::FireworksShot, VibrationType::Medium);
    RegisterFeedback(GameEvents::FireworksExplosion, VibrationType::Double);
    RegisterFeedback(GameEvents::HeroDamaged, VibrationType::Double);
    RegisterFeedback(GameEvents::HeroDead, VibrationType::HeavyTriple);
    RegisterFeedback(GameEvents::LastWallBroken, VibrationType::HeavyTriple);
    RegisterFeedback(GameEvents::MultiplierReached, VibrationType::Heavy);
    RegisterFeedback(GameEvents::PowerCharge, VibrationType::Heavy);
    RegisterFeedback(GameEvents::PowerCharged, VibrationType::Triple);
    RegisterFeedback(GameEvents::Upgrade, VibrationType::Triple);
    RegisterFeedback(GameEvents::WallCollided, VibrationType::HeavyTriple);
    RegisterFeedback(MonsterEvents::Activated, VibrationType::Triple);
    RegisterFeedback(MonsterEvents::Attack, VibrationType::Normal);
    RegisterFeedback(MonsterEvents::Upgrade, VibrationType::Triple);
    RegisterFeedback(MonsterEvents::Downgrade, VibrationType::Triple);
    RegisterFeedback(BigBossEvents::PowerCharge, VibrationType::Medium);
    RegisterFeedback(BigBossEvents::Projectile, VibrationType::Normal);
    RegisterFeedback(BadgesEvents::Shown, VibrationType::Triple);
    RegisterFeedback(SkinTeasingEvents::SkinCollected, VibrationType::Triple);
    RegisterFeedback(WordsEvents::LetterCollected, VibrationType::Triple);
    // Android has no light enough tap for a burst of ticks.
    if constexpr (App::IsIOS) AddListener(GameEvents::CounterTick, this, &FeedbackController::OnCounterTick);
}

void FeedbackController::RegisterFeedback(const Corvane::Essence::CorvaneEvent<>& event, VibrationType type) {
    AddListener(event, Corvane::Signals::Callback<>([this, type] { PlayVibration(type); }));
}

template <class T>
void FeedbackController::RegisterFeedback(const Corvane::Essence::CorvaneEvent<T>& event, VibrationType type) {
    // The callback must accept the payload to match the event's signature, though only the
    // captured type is used.
    AddListener(event, Corvane::Signals::Callback<const T&>([this, type](const T&) { PlayVibration(type); }));
}

void FeedbackController::PlayVibration(VibrationType type) {
    if (_model->IsVibrationEnabled()) _vibrationManager->PlayVibration(type);
}

void FeedbackController::OnCounterTick() {
    const float now = Engine::Time::RealtimeSinceStartup();
    // The gap is measured from the last tick that passed, not from the last one heard, so a steady
    // burst cannot block itself. With a minimum of about 0.067 s, ticks at 1.00, 1.05 and 1.08
    // give taps at 1.00 and 1.08: the second comes after 0.05 s, the third 0.08 s after the first.
    if (now - _lastTimeStamp < MinIntervalSec) return;
    PlayVibration(VibrationType::Light);
    // The time is stored even when the player's switch kept the tap silent.
    _lastTimeStamp = now;
}

} // namespace Game::Controllers::Gameplay
