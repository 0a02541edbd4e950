/*
 * Gathers signals that cross feature borders as static inline constants, one shared object per
 * member for the whole program, so systems can meet here without knowing each other. Most members
 * carry nothing, and a listener that needs detail has to read it elsewhere; the typed ones hand
 * over a value or a pointer. Members with similar names, such as PowerCharge and PowerCharged, are
 * separate objects, so subscribing to one does not subscribe to the other.
 */
#pragma once

#include "framework/events/CorvaneEvent.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/ViewTypes.h"

#include <string>

namespace Game::Events {

// The game's general events.
struct GameEvents {
    static inline const Corvane::Essence::CorvaneEvent<> AlmostSplineEndReached{};
    static inline const Corvane::Essence::CorvaneEvent<> ArenaReached{};
    static inline const Corvane::Essence::CorvaneEvent<> BossBeaten{};
    static inline const Corvane::Essence::CorvaneEvent<> BossFalling{};
    static inline const Corvane::Essence::CorvaneEvent<> CanvasPressed{};
    static inline const Corvane::Essence::CorvaneEvent<> Click{};
    static inline const Corvane::Essence::CorvaneEvent<> Confetti{};
    static inline const Corvane::Essence::CorvaneEvent<> CounterTick{};
    static inline const Corvane::Essence::CorvaneEvent<> DebugPanelShown{};
    static inline const Corvane::Essence::CorvaneEvent<> EvolveButtonPressed{};
    static inline const Corvane::Essence::CorvaneEvent<> FastFighting{};
    static inline const Corvane::Essence::CorvaneEvent<> Flash{};
    static inline const Corvane::Essence::CorvaneEvent<> FinalKick{};
    static inline const Corvane::Essence::CorvaneEvent<> FireworksShot{};
    static inline const Corvane::Essence::CorvaneEvent<> FireworksExplosion{};
    static inline const Corvane::Essence::CorvaneEvent<> HatCollected{};
    static inline const Corvane::Essence::CorvaneEvent<> HeroFootstep{};
    // The payload has the same type as those of LevelEvents::Failed and
    // MonsterEvents::ObstacleCollided, so a value can be passed between them without conversion.
    static inline const Corvane::Essence::CorvaneEvent<FailType> HeroDead{};
    static inline const Corvane::Essence::CorvaneEvent<> GemsBalanceUpdated{};
    static inline const Corvane::Essence::CorvaneEvent<> LastWallBroken{};
    static inline const Corvane::Essence::CorvaneEvent<> MeterPassed{};
    static inline const Corvane::Essence::CorvaneEvent<> NoAdsPurchased{};
    static inline const Corvane::Essence::CorvaneEvent<> PlayerStateLoaded{};
    // A different object from BigBossEvents::PowerCharge; a listener that wants both must
    // subscribe to each.
    static inline const Corvane::Essence::CorvaneEvent<> PowerCharge{};
    static inline const Corvane::Essence::CorvaneEvent<> PowerCharged{};
    static inline const Corvane::Essence::CorvaneEvent<> PowerStartCharging{};
    static inline const Corvane::Essence::CorvaneEvent<> PowerShot{};
    static inline const Corvane::Essence::CorvaneEvent<> PowerExplosion{};
    static inline const Corvane::Essence::CorvaneEvent<> SettingsClicked{};
    static inline const Corvane::Essence::CorvaneEvent<> ShowInterstitial{};
    static inline const Corvane::Essence::CorvaneEvent<> UpdateBallsBalance{};
    static inline const Corvane::Essence::CorvaneEvent<> UpgradePower{};
    static inline const Corvane::Essence::CorvaneEvent<> WallBreak{};
    static inline const Corvane::Essence::CorvaneEvent<> WallCollided{};
    static inline const Corvane::Essence::CorvaneEvent<> WinPopupShown{};
    static inline const Corvane::Essence::CorvaneEvent<> WinPopupHidden{};
    static inline const Corvane::Essence::CorvaneEvent<HeroDamageSource> HeroDamaged{};
    static inline const Corvane::Essence::CorvaneEvent<float> MultiplierReached{};
    // UpgradesService::GetUpgradePrice takes the same UpgradeType and answers 0 for any type but
    // Power. MonsterEvents::Upgrade is a separate event without a payload.
    static inline const Corvane::Essence::CorvaneEvent<UpgradeType> Upgrade{};
    static inline const Corvane::Essence::CorvaneEvent<int> EnvironmentPresetChanged{};
    // Carries a raw pointer to a const preset, where EnvironmentPresetChanged carries an int. The
    // pointer keeps nothing alive, so a listener that stores it depends on the preset outliving
    // that use.
    static inline const Corvane::Essence::CorvaneEvent<const EnvironmentPreset*> EnvironmentPresetApplied{};
    static inline const Corvane::Essence::CorvaneEvent<> CharacterPopupOpened{};
    static inline const Corvane::Essence::CorvaneEvent<> CharacterPopupClosed{};
    static inline const Corvane::Essence::CorvaneEvent<std::string> RewardedButtonShowed{};
    static inline const Corvane::Essence::CorvaneEvent<> NoAdsClicked{};
};

} // namespace Game::Events
