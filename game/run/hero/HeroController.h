#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterData.h"
#include "game/shell/utils/TouchUtil.h"

#include <map>
#include <memory>

namespace Engine {
class ClipPlayer;
class Collider;
class Transform;
} // namespace Engine

namespace Game {

class ClipAnimationController;
class DamageBaseView;

// Moves the hero: a fixed distance along the road at every fixed step, swipe and key steering,
// knock-back and death, the walk to his fight position, the running battle, revive and reset;
// it plays his character's clips and passes gun upgrades to every gun of the squad. It is the
// only writer of GameModel.HeroState.
//
// Units: RunningSpeedZ is distance per fixed step (no time factor), RunningLerpX and
// RotationLerpSpeed are shares of the way per step (clamped to 0..1), SwipeSpeedX is the target
// offset change per screen width of swipe.
class HeroController : public Corvane::Essence::Controller, public Corvane::Essence::IFixedUpdatable {
public:
    HeroController(HeroView& view, std::shared_ptr<GameModel> model, std::shared_ptr<HeroSettings> settings,
                   std::shared_ptr<RoadService> road, std::shared_ptr<TouchUtil> touch,
                   std::shared_ptr<ShootSettings> shootSettings);

    void FixedUpdate() override;

    // What tests and the developer panel read.
    bool IsInputLocked() const { return _isInputLocked; }
    float TargetOffsetX() const { return _targetOffsetX; }
    float TargetRotation() const { return _targetRotation; }
    float SpeedMultiplier() const { return _speedMultiplier; }
    FailType CurrentFailType() const { return _failType; }
    // The table of the character now worn; null before the first CharactersEvents.CharacterSet.
    ClipAnimationController* Animations() const { return _animations.get(); }

protected:
    void OnDispose() override;

private:
    void Reset();
    void OnLevelStarted();
    void OnRevive();
    void OnNextLevel();
    void OnArenaReached();
    void OnFastFighting();
    void OnUpgrade();
    void PlayHappinessAnimation();
    void PlayWinningAnimation();
    void OnMonsterDamaged(const MonsterDataPtr& monster);
    void OnCompanionDying();
    void OnMonsterCollided(const FailType& failType);
    void OnBattleStart();
    void OnBattleFailed();
    void OnGymArenaWin();
    void OnTouchBegan(const Engine::Vector3& position);
    void OnLeftKey() { KeyboardMoving(-1.0f); }
    void OnRightKey() { KeyboardMoving(1.0f); }
    void KeyboardMoving(float direction);
    void OnSkinShopOpened();
    void OnSkinShopClosed();
    void OnCharacterSet(Engine::Transform* const& hatRoot);
    void OnGunRateUpgrade(const float& value);
    void OnGunDamageUpgrade(const float& value);
    void OnResistanceUpgrade(const float& value);
    void OnGemCollected();
    void OnTriggered(Engine::Collider* const& collider);

    void Steer();
    void PlaceOnRoad();
    // Damage by a source; ignored while the hero is dead or has won.
    void StartDamage(HeroDamageSource source, HeroState nextState);
    void RunImpactEffect();
    void PlayAnimation(AnimationTrigger trigger);
    void PlayAnimationImmediately(AnimationTrigger trigger);
    void PlaySequence(AnimationTrigger first, AnimationTrigger second, bool withFade);
    void SetAnimationSpeed(float speed);
    // _speedMultiplier and the clip's speed from 0 to 1 over the duration.
    void Accelerate(float duration);
    template <class Upgrade>
    void UpgradeSquadGuns(Upgrade upgrade);

    Engine::Routine DamageCoroutine(HeroDamageSource source, HeroState nextState);
    Engine::Routine ArenaReachingCoroutine();
    Engine::Routine ReviveOnTrackCoroutine();
    Engine::Routine SwipeCoroutine();

    HeroView& _view;
    // Tells whether the view still lives when the controller is disposed (at teardown it may not).
    Engine::Handle<HeroView> _viewHandle;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<HeroSettings> _settings;
    std::shared_ptr<RoadService> _road;
    std::shared_ptr<TouchUtil> _touch;
    std::shared_ptr<ShootSettings> _shootSettings;

    std::map<Engine::ClipPlayer*, std::shared_ptr<ClipAnimationController>> _animationTables;
    std::shared_ptr<ClipAnimationController> _animations;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _swipe;
    bool _isInputLocked = false;
    float _targetOffsetX = 0.0f;
    float _prevOffsetX = 0.0f;
    float _targetRotation = 0.0f;
    float _speedMultiplier = 1.0f;
    FailType _failType = FailType::Axe;
    // Compared by address only, never dereferenced: the hazard of the last hit, and the one a revive
    // on the track lets him pass (he gets up where he fell, inside its reach).
    const DamageBaseView* _lastHazard = nullptr;
    const DamageBaseView* _sparedHazard = nullptr;
    bool _trackPercent = false;
    int _prevDistance = 0;
};
REFLECT_TYPE(HeroController, Corvane::Essence::Controller, Corvane::Essence::IFixedUpdatable);

} // namespace Game
