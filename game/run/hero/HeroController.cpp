/*
 * Runs the hero through a level. Fixed steps turn the distance, sideways offset and lean kept in
 * the game model into a place on the road, while events change his state and clips. HeroState
 * decides who may move him: running advances the distance, steering also works during a
 * knock-back, and the walk to an arena moves the body from its own coroutine. Swipes and keys feed
 * the offset, the input lock shuts them out, and _speedMultiplier lets him start again gently.
 * Clips play through a table tied to the current character's clip player, so nothing plays until a
 * character is set.
 */
#include "game/run/hero/HeroController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/run/animation/ClipAnimationController.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/HeroView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/settings/monsters/ShootSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/utils/TouchUtil.h"

#include <cmath>

namespace Game {

using namespace Events;
using Corvane::Animation::Tweener;

namespace {

constexpr float GunUpgradeEffectScale = 2.5f;
const Engine::Color RateUpgradeColor{0.0f, 1.0f, 0.0f, 1.0f};
const Engine::Color DamageUpgradeColor{1.0f, 0.0f, 1.0f, 1.0f};
const Engine::Color ResistanceUpgradeColor{0.0f, 0.0f, 1.0f, 1.0f};

// Impact is left out because the knock-back writes the distance itself; a forward step would work
// against it.
bool MovesForward(HeroState state) { return state == HeroState::Running || state == HeroState::RunningBattle; }

// Impact is included because steering also puts the body on the road: without it the knock-back
// would change the distance but not move the hero.
bool Steers(HeroState state) {
    return state == HeroState::Running || state == HeroState::Impact || state == HeroState::RunningBattle;
}

// Per component, within the engine's float tolerance.
bool SamePoint(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Engine::Mathf::Approximately(a.x, b.x) && Engine::Mathf::Approximately(a.y, b.y) &&
           Engine::Mathf::Approximately(a.z, b.z);
}

} // namespace

HeroController::HeroController(HeroView& view, std::shared_ptr<GameModel> model, std::shared_ptr<HeroSettings> settings,
                               std::shared_ptr<RoadService> road, std::shared_ptr<TouchUtil> touch,
                               std::shared_ptr<ShootSettings> shootSettings)
    : _view(view),
      _viewHandle(&view),
      _model(std::move(model)),
      _settings(std::move(settings)),
      _road(std::move(road)),
      _touch(std::move(touch)),
      _shootSettings(std::move(shootSettings)) {
    // Loading and restarting share one handler, so both begin from the same state.
    AddListener(LevelEvents::Loaded, this, &HeroController::Reset);
    AddListener(LevelEvents::Restart, this, &HeroController::Reset);
    AddListener(LevelEvents::Started, this, &HeroController::OnLevelStarted);
    AddListener(LevelEvents::Revive, this, &HeroController::OnRevive);
    AddListener(LevelEvents::Next, this, &HeroController::OnNextLevel);
    AddListener(GameEvents::ArenaReached, this, &HeroController::OnArenaReached);
    AddListener(GameEvents::FastFighting, this, &HeroController::OnFastFighting);
    AddListener(GameEvents::Upgrade, this, &HeroController::OnUpgrade);
    AddListener(BonusEvents::ChestActivated, this, &HeroController::PlayHappinessAnimation);
    AddListener(MonsterEvents::Activated, this, &HeroController::PlayHappinessAnimation);
    AddListener(GatesEvents::GunGatePassed, this, &HeroController::PlayHappinessAnimation);
    AddListener(BonusEvents::ChestOpened, this, &HeroController::PlayWinningAnimation);
    AddListener(BattleEvents::RunBattleWin, this, &HeroController::PlayWinningAnimation);
    AddListener(MonsterEvents::Damaged, this, &HeroController::OnMonsterDamaged);
    AddListener(MonsterEvents::CompanionDying, this, &HeroController::OnCompanionDying);
    AddListener(MonsterEvents::ObstacleCollided, this, &HeroController::OnMonsterCollided);
    AddListener(BattleEvents::Started, this, &HeroController::OnBattleStart);
    AddListener(BattleEvents::Failed, this, &HeroController::OnBattleFailed);
    AddListener(BattleEvents::GymArenaWin, this, &HeroController::OnGymArenaWin);
    AddListener(TouchEvents::TouchBegan, this, &HeroController::OnTouchBegan);
    AddListener(KeyboardEvents::LeftKeyPressed, this, &HeroController::OnLeftKey);
    AddListener(KeyboardEvents::RightKeyPressed, this, &HeroController::OnRightKey);
    AddListener(GameEvents::CharacterPopupOpened, this, &HeroController::OnSkinShopOpened);
    AddListener(GameEvents::CharacterPopupClosed, this, &HeroController::OnSkinShopClosed);
    AddListener(CharactersEvents::CharacterSet, this, &HeroController::OnCharacterSet);
    AddListener(GunsEvents::GunRateUpgrade, this, &HeroController::OnGunRateUpgrade);
    AddListener(GunsEvents::GunDamageUpgrade, this, &HeroController::OnGunDamageUpgrade);
    AddListener(GunsEvents::ResistanceUpgrade, this, &HeroController::OnResistanceUpgrade);
    AddListener(CollectablesEvents::GemCollected, this, &HeroController::OnGemCollected);
    // This is the view's own signal, so OnDispose has to take the listener off again.
    _view.Triggered.AddListener(this, &HeroController::OnTriggered);
}

void HeroController::OnDispose() {
    // Asks the handle, not the reference, because the view may have been destroyed before the
    // controller.
    if (HeroView* view = _viewHandle.Get()) view->Triggered.RemoveListener(this, &HeroController::OnTriggered);
}

// ---- fixed-step motion ----

void HeroController::FixedUpdate() {
    GameModel& m = *_model;
    if (MovesForward(m.HeroState)) {
        // The speed is a distance per fixed step, with no time factor, so changing the fixed time
        // step changes how fast he runs. At 0.2 with both multipliers at 0.5 he moves 0.05 a step.
        m.HeroDistance += _settings->RunningSpeedZ * _speedMultiplier * m.HeroSpeedMultiplier;
        // Going from 4.8 to 6.1 stores 6 and raises one event. Knocked back to 5.2, he raises the
        // next only on reaching 7.
        const int whole = static_cast<int>(std::trunc(m.HeroDistance));
        // A step over several whole numbers reports once; a knock-back reports nothing again.
        if (whole > _prevDistance) {
            _prevDistance = whole;
            DispatchEvent(GameEvents::MeterPassed);
        }
    }
    if (Steers(m.HeroState)) Steer();
}

void HeroController::Steer() {
    GameModel& m = *_model;
    const HeroSettings& s = *_settings;
    // The clamped value is stored, not just used, so a swipe far past the edge leaves no surplus
    // to undo before he turns back.
    _targetOffsetX = Engine::Mathf::Clamp(_targetOffsetX, -s.MaxMoveOffsetX, s.MaxMoveOffsetX);
    // Eases towards the target, then caps the step by the sideways speed. From 0 to a target of 2
    // with a lerp of 0.25 the easing asks for 0.5; a speed of 5 and a step of 0.02 s allow only
    // 0.1.
    float x = m.HeroOffsetX + (_targetOffsetX - m.HeroOffsetX) * Engine::Mathf::Clamp01(s.RunningLerpX);
    const float maxChange = s.RunningSpeedX * Engine::Time::FixedDeltaTime();
    const float change = x - m.HeroOffsetX;
    if (std::fabs(change) > maxChange) x = m.HeroOffsetX + Engine::Mathf::Sign(change) * maxChange;

    // Guards the division below: a zero range means no lean.
    if (s.RotationOffsetX > 0.0f) {
        // Measured from the offset of the last step, not from HeroOffsetX, so movement by keys
        // between steps makes him lean too. With a range of 0.1 and a maximum of 30, a shift of
        // 0.05 gives 15, and larger shifts than 0.1 stay at 30.
        const float lateral = Engine::Mathf::Clamp(x - _prevOffsetX, -s.RotationOffsetX, s.RotationOffsetX);
        _targetRotation = s.MaxRotationY * lateral / s.RotationOffsetX;
    } else {
        _targetRotation = 0.0f;
    }
    // DeltaAngle takes the short way round, and the clamped factor keeps the lean from passing its
    // target.
    m.HeroRotationOffset += Engine::Mathf::DeltaAngle(m.HeroRotationOffset, _targetRotation) *
                            Engine::Mathf::Clamp01(s.RotationLerpSpeed);
    _prevOffsetX = x;

    // The body takes the previous step's offset: it lags one step behind HeroOffsetX.
    PlaceOnRoad();
    // Watched only after a battle has started, until Reset turns it off. The event is raised at
    // each steering step for which the road reports 90 percent or more.
    if (_trackPercent && _road->Percent() >= 0.9) DispatchEvent(GameEvents::AlmostSplineEndReached);
    m.HeroOffsetX = x;
    if (Engine::Rigidbody* body = _view.Rigidbody()) m.HeroPosition = body->Position();
}

void HeroController::PlaceOnRoad() {
    GameModel& m = *_model;
    Engine::Rigidbody* body = _view.Rigidbody();
    if (!body) return;
    // Read before Travel moves the body, so that his own height can be put back afterwards.
    const float height = body->Position().y;
    const Engine::SplineSample& sample = _road->Travel(*body, m.HeroDistance, m.HeroOffsetX, m.HeroRotationOffset);
    // The road's height is not applied: the hero keeps his own.
    Engine::Vector3 position = body->Position();
    position.y = height;
    body->SetPosition(position);
    m.HeroRotation = sample.Rotation();
}

// ---- steering by swipe and keys ----

void HeroController::OnTouchBegan(const Engine::Vector3& position) {
    (void)position; // steering reads the finger through the touch utility
    // No swipe starts during a battle, and one already running ends by itself when the state
    // becomes Battle.
    if (_model->HeroState == HeroState::Battle) return;
    // One finger steers once: a new touch replaces a swipe that has not seen its end yet.
    if (_swipe) StopCoroutine(_swipe);
    _swipe = StartCoroutine(SwipeCoroutine());
}

Engine::Routine HeroController::SwipeCoroutine() {
    float previous = _touch->GetNormalizedTouchPosition().x;
    while (_touch->HasTouch() && _model->HeroState != HeroState::Battle) {
        const float now = _touch->GetNormalizedTouchPosition().x;
        // Only the finger's movement since the last frame counts, not where it touches: a move of
        // 0.1 at a swipe speed of 10 shifts the target by 1. The previous position is updated even
        // while input is locked, so unlocking does not release the whole movement at once.
        if (!_isInputLocked) _targetOffsetX += (now - previous) * _settings->SwipeSpeedX;
        previous = now;
        Engine::NextFrame frame;
        co_await frame;
    }
    // The finger is off: the hero stops where he is.
    _targetOffsetX = _model->HeroOffsetX;
}

void HeroController::KeyboardMoving(float direction) {
    GameModel& m = *_model;
    if (m.HeroState == HeroState::Battle || _isInputLocked) return;
    m.HeroOffsetX += _settings->KeyboardRunningSpeed * direction * Engine::Time::DeltaTime();
    // Offset and target move together; otherwise the next steering step would pull him back to the
    // old target. The side limit is applied there too.
    _targetOffsetX = m.HeroOffsetX;
}

// ---- damage and death ----

void HeroController::OnTriggered(Engine::Collider* const& collider) {
    if (!collider || !collider->GetGameObject().CompareTag("Obstacle")) return;
    // During a knock-back further obstacles are ignored, so one collision is not counted several
    // times.
    if (_model->HeroState == HeroState::Impact) return;
    if (auto* hazard = collider->GetGameObject().GetComponentInParent<DamageBaseView>(true)) {
        // The hazard he was revived beside is ignored entirely: it gives no damage and does not
        // change the fail type.
        if (hazard == _sparedHazard) return;
        _lastHazard = hazard;
        _failType = hazard->GetFailType();
    } else {
        LogWarning("The obstacle " + collider->GetGameObject().Name() + " has no damage view: the fail type stays " +
                   ToString(_failType) + ".");
    }
    // With a squad he runs on after the knock-back; alone he dies. DamageCoroutine can still turn
    // running into death on a Boss level.
    StartDamage(HeroDamageSource::Obstacle, _model->SquadMonsters.empty() ? HeroState::Dead : HeroState::Running);
}

void HeroController::OnMonsterDamaged(const MonsterDataPtr& monster) {
    (void)monster;
    StartDamage(HeroDamageSource::Squad, HeroState::Running);
}

void HeroController::OnCompanionDying() { StartDamage(HeroDamageSource::Squad, HeroState::Dead); }

// Only remembered here: it is reported with HeroDead if he then dies.
void HeroController::OnMonsterCollided(const FailType& failType) { _failType = failType; }

void HeroController::StartDamage(HeroDamageSource source, HeroState nextState) {
    // A dead hero is never knocked back to running, nor a winner into a death.
    const HeroState state = _model->HeroState;
    if (state == HeroState::Dead || state == HeroState::Win) return;
    StartCoroutine(DamageCoroutine(source, nextState));
}

Engine::Routine HeroController::DamageCoroutine(HeroDamageSource source, HeroState nextState) {
    GameModel& m = *_model;
    // Set before the event goes out, so listeners already find him in Impact.
    m.HeroState = HeroState::Impact;
    DispatchEvent(GameEvents::HeroDamaged, source);
    // On a Boss level a hazard changes no squad member, so nothing else would ever end the run: the
    // hero runs into the same hazard again and again. A hit of his own is his death, as it is on a
    // regular level once the squad is gone.
    if (m.IsBossLevel() && (m.SquadMonsters.empty() || source == HeroDamageSource::Obstacle)) nextState = HeroState::Dead;
    // Chosen after the Boss rule, which may have changed the next state, so that the clip agrees
    // with how the hit ends.
    PlaySequence(AnimationTrigger::Damage, nextState == HeroState::Dead ? AnimationTrigger::Dying : AnimationTrigger::Running,
                 false);
    RunImpactEffect();

    // The tween counts back from this fixed start: from 20 with an impact distance of 3, an eased
    // progress of 0.5 gives 18.5 and the end is 17.
    const float from = m.HeroDistance;
    const float distance = _settings->ImpactDistance;
    GameModel* model = _model.get();
    Engine::Routine knockBack = Tweener::Tween(_settings->ImpactDuration, &Corvane::Animation::DataTypes::Easing::QuadOut,
                                               [model, from, distance](float p) { model->HeroDistance = from - distance * p; });
    co_await std::move(knockBack);

    // Reached only if the knock-back runs to its end. A reset or a level start stops the
    // coroutine, so an old hit cannot overwrite the new state.
    m.HeroState = nextState;
    if (nextState != HeroState::Dead) co_return;
    _isInputLocked = true;
    if (GunView* gun = _view.HeroGunView()) {
        gun->StopSnap();
        gun->IsGunActive = false;
    }
    // Sent after the lock, the state and the gun are settled, so listeners see him fully dead.
    DispatchEvent(GameEvents::HeroDead, _failType);
}

void HeroController::RunImpactEffect() {
    HeroView* view = &_view;
    // Runs beside the knock-back and is not awaited, so its duration does not delay the next
    // state.
    StartCoroutine(Tweener::Tween(_settings->ImpactEffectDuration, _settings->ImpactEffectCurve,
                                  [view](float value) { view->SetImpactEffect(value); }));
}

// A lost battle kills him on the spot, without a knock-back and without raising HeroDead.
void HeroController::OnBattleFailed() {
    RunImpactEffect();
    PlayAnimation(AnimationTrigger::Dying);
    _model->HeroState = HeroState::Dead;
}

// ---- the arena and the running battle ----

void HeroController::OnArenaReached() {
    if (_model->ActiveArenasData.empty()) {
        LogError("The arena was reached on a level without arenas: the hero stays where he is.");
        return;
    }
    StartCoroutine(ArenaReachingCoroutine());
}

Engine::Routine HeroController::ArenaReachingCoroutine() {
    GameModel& m = *_model;
    // Input is locked and the state is neither a moving nor a steering one, so the fixed step
    // leaves the body to this coroutine.
    _isInputLocked = true;
    m.HeroState = HeroState::ArenaReaching;
    // All three are cleared together, so that steering resumes on the road's centre line without a
    // lean or a drift to an old target.
    m.HeroOffsetX = _targetOffsetX = _prevOffsetX = 0.0f;

    // A copy, because it is needed again after many frames, when the model's list may have
    // changed.
    const ArenaTransformData arena = m.CurrentBattleArena();
    const Engine::Vector3 target = arena.Position + arena.Rotation * _settings->FightPosition;
    Engine::Transform& transform = _view.GetTransform();
    Engine::Rigidbody* body = _view.Rigidbody();
    Engine::Vector3 point = body ? body->Position() : transform.Position();
    // Equal heights keep the whole step horizontal and let the point meet the target exactly.
    point.y = target.y;
    transform.LookAt(target);
    while (true) {
        // Per frame, no time factor.
        point = Engine::VectorMath::MoveTowards(point, target, _settings->RunningSpeedZ);
        if (body) {
            const Engine::Vector3 at = body->Position();
            // Only x and z are taken over; the body keeps its own height.
            body->SetPosition(Engine::Vector3(point.x, at.y, point.z));
        }
        m.HeroPosition = point;
        m.HeroDistance = _road->GetDistance(point);
        // MoveTowards never overshoots, so the point does arrive. The test follows the writes so
        // that the final place is stored as well.
        if (SamePoint(point, target)) break;
        Engine::NextFrame frame;
        co_await frame;
    }
    PlayAnimation(AnimationTrigger::Idle);
    m.HeroState = HeroState::Battle;
    const Engine::Quaternion from = transform.Rotation();
    const Engine::Quaternion to = arena.Rotation;
    // The turn lasts several frames, so the transform is looked up through a handle on each
    // update.
    Engine::Handle<Engine::Transform> turned(&transform);
    Engine::Routine turn = Tweener::Tween(_settings->RotationTime, [turned, from, to](float p) {
        if (Engine::Transform* t = turned.Get()) t->SetRotation(Engine::Rotation::Nlerp(from, to, p));
    });
    co_await std::move(turn);
}

void HeroController::OnBattleStart() {
    GameModel& m = *_model;
    _isInputLocked = false;
    // Also ends a turn towards the arena that is still running. The swipe is among the stopped
    // coroutines, so its handle is dropped too.
    StopAllCoroutines();
    _swipe.reset();
    m.HeroState = HeroState::Running;
    PlayAnimation(AnimationTrigger::Running);
    // Must come before the distance is looked up, since that has to be measured on the continued
    // road.
    DispatchEvent(GameEvents::AlmostSplineEndReached);
    // The road beyond the arena now continues the hero's path.
    m.HeroDistance = _road->GetDistance(m.HeroPosition);
    _trackPercent = true;
}

// ---- revive, reset, start ----

void HeroController::OnRevive() {
    GameModel& m = *_model;
    if (m.HeroState != HeroState::Dead) return;
    // During a battle he gets up where he stands: the state returns to Battle, and neither speed
    // nor input lock is touched.
    if (m.LevelState == LevelState::Battle) {
        m.HeroState = HeroState::Battle;
        PlayAnimation(AnimationTrigger::Idle);
        _view.PlayUpgradeFX(_settings->ReviveEffectScale);
        return;
    }
    m.HeroState = HeroState::Running;
    // He stands up where he fell, inside the reach of what killed him: that hazard lets him by.
    _sparedHazard = _lastHazard;
    PlayAnimation(AnimationTrigger::Running);
    _view.PlayUpgradeFX(_settings->ReviveEffectScale);
    // He counts as running but adds no distance while the multiplier is 0. Input stays locked
    // until the delay in ReviveOnTrackCoroutine is over, and then the speed builds up.
    _speedMultiplier = 0.0f;
    StartCoroutine(ReviveOnTrackCoroutine());
}

Engine::Routine HeroController::ReviveOnTrackCoroutine() {
    Engine::WaitForSeconds stand(_settings->ReviveAccelerationDelay);
    co_await stand;
    _isInputLocked = false;
    Accelerate(_settings->ReviveAccelerationDuration);
}

// One progress value drives both the road speed and the clip speed, so the legs keep pace with the
// ground. At 0.5 both are at half.
void HeroController::Accelerate(float duration) {
    StartCoroutine(Tweener::Tween(duration, [this](float p) {
        _speedMultiplier = p;
        SetAnimationSpeed(p);
    }));
}

void HeroController::Reset() {
    GameModel& m = *_model;
    _isInputLocked = false;
    _lastHazard = _sparedHazard = nullptr;
    _prevDistance = 0;
    _targetOffsetX = 0.0f;
    _prevOffsetX = 0.0f;
    // A new attempt does not start leaning.
    _targetRotation = 0.0f;
    m.HeroRotationOffset = 0.0f;
    m.HeroDistance = 0.0f;
    m.HeroOffsetX = 0.0f;
    _speedMultiplier = 1.0f;
    m.HeroState = HeroState::Idle;
    m.HeroPosition = Engine::Vector3(0.0f);
    m.HeroRotation = Engine::IdentityRotation();
    // Puts the body itself at the start of the road; the state is Idle, so no fixed step would do
    // it.
    if (Engine::Rigidbody* body = _view.Rigidbody()) _road->Travel(*body, 0.0f, 0.0f, 0.0f);
    _trackPercent = false;
    // A knock-back, an acceleration or an arena walk left over from the last attempt would
    // otherwise write over the values just set.
    StopAllCoroutines();
    _swipe.reset();
    PlayAnimationImmediately(AnimationTrigger::Idle);
    _view.ResetView();
    // Gun upgrades last one attempt.
    if (GunView* gun = _view.HeroGunView()) {
        // Damage and rate are looked up again by gun size, which discards what the upgrade pickups
        // added.
        gun->ShootDamage = _shootSettings->GetDamage(gun->GetGunSize());
        gun->ShootRate = _shootSettings->GetRate(gun->GetGunSize());
    }
}

void HeroController::OnLevelStarted() {
    _isInputLocked = false;
    // Whatever was still running before the start must not change the running state set below.
    StopAllCoroutines();
    _swipe.reset();
    _model->HeroState = HeroState::Running;
    PlayAnimation(AnimationTrigger::Running);
}

void HeroController::OnNextLevel() { _model->HeroRotation = Engine::IdentityRotation(); }

void HeroController::OnFastFighting() {
    GameModel& m = *_model;
    _isInputLocked = true;
    m.HeroState = HeroState::Running;
    // Jumps to a fixed distance before the road's end: a length of 200 and a setting of 30 put him
    // at 170. _prevDistance is left alone, so the next moving step raises a single MeterPassed for
    // the whole jump.
    m.HeroDistance = _road->Length() - _settings->FastFightingDistance;
    if (Engine::Rigidbody* body = _view.Rigidbody()) m.HeroPosition = body->Position();
    PlayAnimationImmediately(AnimationTrigger::Running);
    PlaceOnRoad();
    // The start is announced a frame later, and OnLevelStarted then releases the input lock taken
    // above.
    NextFrameCall([this] { DispatchEvent(LevelEvents::Started); });
}

void HeroController::OnGymArenaWin() {
    _model->HeroState = HeroState::Running;
    PlayAnimation(AnimationTrigger::Running);
    // He sets off from standstill and speeds up over the given duration, but can be steered at
    // once.
    _speedMultiplier = 0.0f;
    _isInputLocked = false;
    Accelerate(_settings->GymArenaWinAccelerationDuration);
}

// ---- animations ----

void HeroController::PlayHappinessAnimation() {
    // The lock is on while he is dead or walking to an arena, where a return to the running clip
    // would be wrong.
    if (_isInputLocked) return;
    PlaySequence(AnimationTrigger::Happiness, AnimationTrigger::Running, true);
}

void HeroController::PlayWinningAnimation() {
    PlayAnimation(AnimationTrigger::Winning);
    // In this state he neither moves nor steers, and StartDamage turns hits away.
    _model->HeroState = HeroState::Win;
}

void HeroController::OnUpgrade() {
    // A further upgrade during the clip does not restart it; only the effect plays again.
    if (!_animations || _animations->CurrentTrigger != AnimationTrigger::Upgrade) {
        PlaySequence(AnimationTrigger::Upgrade, AnimationTrigger::Idle, true);
    }
    _view.PlayUpgradeFX(_settings->UpgradeEffectScale);
}

void HeroController::OnSkinShopOpened() { PlayAnimation(AnimationTrigger::Posing); }

void HeroController::OnSkinShopClosed() { PlayAnimation(AnimationTrigger::Idle); }

void HeroController::OnCharacterSet(Engine::Transform* const& hatRoot) {
    (void)hatRoot;
    Engine::ClipPlayer* player = _view.ClipPlayer();
    if (!player) {
        LogError("A character was set on the hero without a clip player: its clips cannot play.");
        return;
    }
    // Tables are kept per clip player, so a character put on again reuses the one built for it.
    auto& table = _animationTables[player];
    if (!table) {
        table = std::make_shared<ClipAnimationController>(*player);
        table->Initialize(_settings->Animations(), _settings->Transitions(), _settings->DefaultAnimationFade);
    }
    // The new character takes over the clip the old one was showing. The first character, or one
    // without that clip, poses instead.
    AnimationTrigger trigger = _animations ? _animations->CurrentTrigger : AnimationTrigger::Posing;
    if (!table->HasAnimation(trigger)) trigger = AnimationTrigger::Posing;
    _animations = table;
    PlayAnimationImmediately(trigger);
}

void HeroController::PlayAnimation(AnimationTrigger trigger) {
    if (!_animations) return;
    if (!_animations->HasAnimation(trigger)) {
        LogWarning("The hero has no clip for " + ToString(trigger) + ".");
        return;
    }
    _animations->Play(trigger);
}

void HeroController::PlayAnimationImmediately(AnimationTrigger trigger) {
    // Unlike PlayAnimation, a missing clip is passed over without a warning.
    if (!_animations || !_animations->HasAnimation(trigger)) return;
    _animations->PlayImmediately(trigger);
}

void HeroController::PlaySequence(AnimationTrigger first, AnimationTrigger second, bool withFade) {
    if (!_animations) return;
    // Both clips are checked before either starts, so he is not left at the end of the first with
    // nothing to follow.
    if (!_animations->HasAnimation(first) || !_animations->HasAnimation(second)) {
        LogWarning("The hero has no clip for " + ToString(first) + " or " + ToString(second) + ".");
        return;
    }
    StartCoroutine(withFade ? _animations->PlaySequenceWithFade(first, second) : _animations->PlaySequence(first, second));
}

void HeroController::SetAnimationSpeed(float speed) {
    if (_animations) _animations->SetSpeed(speed);
}

// ---- upgrades and pickups ----

template <class Upgrade>
void HeroController::UpgradeSquadGuns(Upgrade upgrade) {
    if (GunView* gun = _view.HeroGunView()) upgrade(*gun);
    // Only the guns present now: a monster that joins later starts from its own values.
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        auto* view = monster ? dynamic_cast<MonsterView*>(monster->View()) : nullptr;
        // Only the guns of the evolution currently shown are upgraded; a monster without one is
        // skipped.
        MonsterEvolutionView* evolution = view ? view->ActiveView() : nullptr;
        if (!evolution) continue;
        for (GunView* gun : evolution->GunViewsList()) upgrade(*gun);
    }
}

void HeroController::OnGunRateUpgrade(const float& value) {
    UpgradeSquadGuns([value](GunView& gun) { gun.UpgradeShootRate(value); });
    _view.PlayGunUpgradeFX(GunUpgradeEffectScale, RateUpgradeColor);
}

void HeroController::OnGunDamageUpgrade(const float& value) {
    UpgradeSquadGuns([value](GunView& gun) { gun.UpgradeShootDamage(value); });
    _view.PlayGunUpgradeFX(GunUpgradeEffectScale, DamageUpgradeColor);
}

void HeroController::OnResistanceUpgrade(const float& value) {
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        // Resistance adds up on the view of each monster now in the squad: pickups of 0.1 and 0.2
        // raise it by 0.3. The hero gets only the effect.
        if (auto* view = monster ? dynamic_cast<MonsterView*>(monster->View()) : nullptr) view->Resistance += value;
    }
    _view.PlayGunUpgradeFX(GunUpgradeEffectScale, ResistanceUpgradeColor);
}

void HeroController::OnGemCollected() { _view.PlayCollectGemFX(1.0f); }

} // namespace Game
