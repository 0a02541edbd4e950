/*
 * Turns game events into sounds by three routes: fixed pairs of event and sound set up in the
 * constructor, received collectables whose sound depends on their type, and the model's
 * GemsIncreased signal. All three end in PlaySound, which reads the sound setting before it calls
 * the service. The controller only reacts; it keeps no record of what is playing.
 */
#include "game/ui/sound/SoundController.h"

#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/features/BadgesEvents.h"
#include "game/shell/events/features/ChestRoomEvents.h"
#include "game/shell/events/features/TournamentEvents.h"
#include "game/shell/events/features/WordsEvents.h"

namespace Game {

using namespace Game::Events;

SoundController::SoundController(std::shared_ptr<GameModel> model, std::shared_ptr<SoundService> soundService)
    : _model(std::move(model)), _soundService(std::move(soundService)) {
    // Each call ties one event to one sound, and the overload follows from whether the event
    // carries data. Sounds may repeat: BattleFailed, BattleWin and PowerExplosion all play
    // SoundID::PowerExplosion.
    RegisterSound(LevelEvents::Failed, SoundID::LevelFailed);
    RegisterSound(LevelEvents::Revive, SoundID::LevelRevive);
    RegisterSound(BigBossEvents::BattleMiddle, SoundID::AttackStarted);
    RegisterSound(BigBossEvents::BattleFailed, SoundID::PowerExplosion);
    RegisterSound(BigBossEvents::BattleWin, SoundID::PowerExplosion);
    RegisterSound(BigBossEvents::Projectile, SoundID::Projectile);
    RegisterSound(ChestRoomEvents::ChestOpened, SoundID::ChestOpening);
    RegisterSound(ChestRoomEvents::BestPrizeCollected, SoundID::BestPrize);
    RegisterSound(MonsterEvents::Attack, SoundID::Projectile);
    RegisterSound(MonsterEvents::Collected, SoundID::MonsterCollected);
    RegisterSound(MonsterEvents::Upgrade, SoundID::MonsterUpgrade);
    RegisterSound(MonsterEvents::Downgrade, SoundID::MonsterDowngrade);
    RegisterSound(BonusEvents::ChestActivated, SoundID::BonusChestActivated);
    RegisterSound(BonusEvents::ChestOpened, SoundID::BonusChestOpening);
    RegisterSound(GameEvents::CounterTick, SoundID::GemsCounter);
    RegisterSound(GatesEvents::EvoGateCharged, SoundID::MonsterCollected);
    RegisterSound(GameEvents::HeroDamaged, SoundID::Obstacle);
    RegisterSound(GameEvents::Upgrade, SoundID::UpgradeButton);
    RegisterSound(GameEvents::Confetti, SoundID::Confetti);
    RegisterSound(GameEvents::FireworksShot, SoundID::FireworksShot);
    RegisterSound(GameEvents::FireworksExplosion, SoundID::FireworksExplosion);
    RegisterSound(GameEvents::HeroFootstep, SoundID::Footstep);
    RegisterSound(GameEvents::PowerShot, SoundID::PowerShot);
    RegisterSound(GameEvents::PowerExplosion, SoundID::PowerExplosion);
    RegisterSound(GameEvents::PowerStartCharging, SoundID::AttackStarted);
    RegisterSound(GameEvents::MultiplierReached, SoundID::WallBreaking);
    RegisterSound(GameEvents::WallCollided, SoundID::WallBreaking);
    RegisterSound(GameEvents::LastWallBroken, SoundID::WallSlowMo);
    RegisterSound(GameEvents::WinPopupShown, SoundID::LevelCompleted);
    RegisterSound(BadgesEvents::Shown, SoundID::BadgeShown);
    RegisterSound(WordsEvents::LetterCollected, SoundID::GemsClaim);
    RegisterSound(TournamentEvents::AnimateStars, SoundID::GemsClaim);
    // Not a fixed pair like its neighbours, because the sound is known only once the collectable's
    // type arrives.
    AddListener(CollectablesEvents::Received, this, &SoundController::OnCollectableReceived);
    RegisterSound(CollectablesEvents::Thrown, SoundID::Throwing);
    // This is a signal on the model, not a context event, so it is connected directly and
    // OnDispose has to disconnect it.
    _model->GemsIncreased.AddListener(this, &SoundController::OnGemsIncreased);
}

// The sound is captured by value, so each listener keeps its own after the constructor has
// returned.
void SoundController::RegisterSound(const Corvane::Essence::CorvaneEvent<>& event, SoundID soundID) {
    AddListener(event, Corvane::Signals::Callback<>([this, soundID] { PlaySound(soundID); }));
}

// For events with data: T is deduced from the event and the data is ignored, since the sound is
// already fixed. The body is in this source file, so code elsewhere cannot instantiate it for a
// new type.
template <class T>
void SoundController::RegisterSound(const Corvane::Essence::CorvaneEvent<T>& event, SoundID soundID) {
    AddListener(event, Corvane::Signals::Callback<const T&>([this, soundID](const T&) { PlaySound(soundID); }));
}

void SoundController::PlaySound(SoundID soundID) {
    // Read on every play, so switching sound off or on takes effect from the next event without
    // registering anything again. A sound that has already started is not stopped here.
    if (_model->IsSoundEnabled()) _soundService->PlaySound(soundID, 1.0f);
}

// Three kinds have a sound of their own. A kind added later gets the orb sound without any change
// here, so one that needs its own sound must be given a case.
SoundID SoundController::CollectSound(CollectableType type) {
    switch (type) {
    case CollectableType::Gem:
        return SoundID::CollectGem;
    case CollectableType::Key:
        return SoundID::CollectKey;
    case CollectableType::Downgrader:
        return SoundID::CollectDowngrader;
    default:
        // Energy, upgraders and every other kind sound like an orb.
        return SoundID::CollectOrb;
    }
}

// A received Key, for example, becomes SoundID::CollectKey and then passes the same sound setting
// check as the fixed pairs.
void SoundController::OnCollectableReceived(const CollectableType& type) { PlaySound(CollectSound(type)); }

// The amount is not used: an increase of any size plays one GemsClaim, the sound that collected
// letters and animated stars also use.
void SoundController::OnGemsIncreased(const GemsIncreasedData&) { PlaySound(SoundID::GemsClaim); }

// The model is shared and may outlive this controller; left connected, its next gem increase would
// call into a destroyed object.
void SoundController::OnDispose() { _model->GemsIncreased.RemoveListener(this, &SoundController::OnGemsIncreased); }

} // namespace Game
