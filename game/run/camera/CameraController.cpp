/*
 * Picks which camera films the level and moves the pointer that cameras follow. Events set the
 * camera state, and the physics step reads that state to decide whether the pointer tracks the
 * hero, tracks the boss or is left alone. Where it is left alone, a glide coroutine can move it to
 * a goal that is looked up afresh at each step. The state changes only when the view accepts the
 * switch, so the two stay in agreement. A reset stops glides, restores offsets and returns to the
 * idle camera.
 */
#include "game/run/camera/CameraController.h"

#include "engine/app/Application.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRenderOptions.h"
#include "engine/math/Mathf.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/content/views/CameraView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/CameraSettings.h"
#include "game/shell/state/GameModel.h"

namespace Game::Controllers::Gameplay {

using Corvane::Animation::DataTypes::Easing;
using Corvane::Animation::Tweener;
using namespace Game::Events;

namespace {

// Gives each level type its own bit, so a set of types fits in one integer: an enum value of 2
// gives 4. Values must stay below 32.
constexpr uint32_t Bit(LevelType type) { return 1u << static_cast<uint32_t>(type); }

} // namespace

CameraController::CameraController(Engine::Camera& camera, CameraView& view, std::shared_ptr<GameModel> model,
                                   std::shared_ptr<CameraSettings> settings, Engine::CameraBrain& cameraBrain,
                                   std::shared_ptr<RoadService> roadService)
    : _camera(camera), _view(view), _model(std::move(model)), _settings(std::move(settings)), _cameraBrain(cameraBrain),
      _roadService(std::move(roadService)) {
    // Smooth edges cost too much on phones; the editor can afford them.
    Engine::CameraRenderOptions::Of(_camera).AllowMSAA = Engine::Application::IsEditor();

    // The state table, in order.
    AddRow(LevelEvents::Started, GameCameraType::Running);
    // BossController sends this event and then BossFalling after its falling delay, so the wall
    // camera holds for that delay before the flying one returns.
    AddRow(GameEvents::LastWallBroken, GameCameraType::Wall);
    AddRow(GameEvents::BossFalling, GameCameraType::Flying);
    AddRow(BattleEvents::Win, GameCameraType::PowerKick);
    AddRow(BattleEvents::Failed, GameCameraType::Failed);
    AddRow(GameEvents::CharacterPopupClosed, GameCameraType::Idle);
    // Gym and bonus levels are left out on purpose: the arena glide picks the gym camera, and a
    // later row sends bonus levels to the chest.
    AddRow(GameEvents::ArenaReached, GameCameraType::Battle, {LevelType::Regular, LevelType::Creative, LevelType::Boss});
    AddRow(GameEvents::FinalKick, GameCameraType::Flying, {LevelType::Regular, LevelType::Creative, LevelType::Gym});
    AddRow(MonsterEvents::UpgradeStart, GameCameraType::MonstersUpgrade, {LevelType::Regular, LevelType::Bonus, LevelType::Gym});
    AddRow(MonsterEvents::UpgradeCompleted, GameCameraType::Chest, {LevelType::Regular, LevelType::Boss});
    AddRow(BattleEvents::Started, GameCameraType::RunningBattle, {LevelType::Regular, LevelType::Boss});
    // Shares its event with the row two above, but their level types do not overlap, so at most
    // one of them switches. Gym levels are served by TrySetGymCamera.
    AddRow(MonsterEvents::UpgradeCompleted, GameCameraType::Chest, {LevelType::Bonus});
    AddRow(GameEvents::ArenaReached, GameCameraType::Chest, {LevelType::Bonus});
    AddRow(BonusEvents::ChestOpened, GameCameraType::ChestOpened, {LevelType::Bonus});
    AddRow(BigBossEvents::BattleWin, GameCameraType::BigBossFinish);
    AddRow(BigBossEvents::BattleMiddle, GameCameraType::BigBossMiddle);

    // Then the handlers.
    AddListener(GameEvents::ArenaReached, Corvane::Signals::Callback<>([this] { StartGlide(GlideTarget::Arena); }));
    // The row for this event has already chosen PowerKick, a state in which FixedUpdate leaves the
    // pointer to the glide.
    AddListener(BattleEvents::Win, Corvane::Signals::Callback<>([this] { StartGlide(GlideTarget::Boss); }));
    AddListener(LevelEvents::Restart, this, &CameraController::Reset);
    AddListener(LevelEvents::Loaded, this, &CameraController::Reset);
    AddListener(LevelEvents::Revive, this, &CameraController::OnRevive);
    // Only stored here; UpdateFollowOffset applies it at a later physics step.
    AddListener(MonsterEvents::Growth, Corvane::Signals::Callback<const float&>([this](const float& size) { _monsterSize = size; }));
    AddListener(BigBossEvents::BattleFailed, this, &CameraController::OnBigBossBattleFailed);
    AddListener(GameEvents::CharacterPopupOpened, this, &CameraController::OnCharacterPopupOpened);
    AddListener(BattleEvents::GymArenaWin, Corvane::Signals::Callback<>([this] { StartGlide(GlideTarget::Road); }));
    AddListener(MonsterEvents::UpgradeCompleted, this, &CameraController::TrySetGymCamera);
    AddListener(BattleEvents::RunBattleWin, Corvane::Signals::Callback<>([this] { ChangeCamera(GameCameraType::WinBattle); }));
}

template <class E>
void CameraController::AddRow(const E& event, GameCameraType type, std::initializer_list<LevelType> levelTypes) {
    // An empty list leaves the mask at zero, which IsLevelTypeIn reads as every level type. The
    // listener captures the finished mask, so the list need not outlive this call.
    uint32_t mask = 0;
    for (LevelType levelType : levelTypes) mask |= Bit(levelType);
    AddListener(event, Corvane::Signals::Callback<>([this, type, mask] {
                    if (IsLevelTypeIn(mask)) ChangeCamera(type);
                }));
}

bool CameraController::IsLevelTypeIn(uint32_t levelTypes) const {
    return levelTypes == 0 || (levelTypes & Bit(_model->LevelType)) != 0;
}

GameCameraType CameraController::CharacterCameraFor(int screenWidth, int screenHeight) {
    // A screen without a size gets the ordinary close-up, which also keeps the division below away
    // from zero.
    if (screenWidth <= 0 || screenHeight <= 0) return GameCameraType::Character;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A portrait screen of 1536 by 2048 gives 0.75 and the tablet camera; 1080 by 1920 gives about
    // 0.56 and the ordinary one.
    return aspect >= TabletAspectFactor ? GameCameraType::CharacterTablet : GameCameraType::Character;
}

void CameraController::ChangeCamera(GameCameraType type) {
    // A state without a camera keeps the camera shown, and with it the state it films.
    if (_view.ChangeCamera(type)) _cameraType = type;
}

void CameraController::Reset() {
    if (Engine::Transform* pointer = _view.Pointer()) pointer->SetPositionAndRotation(Engine::Vector3(0.0f), Engine::IdentityRotation());
    _monsterSize = 0.0f;
    _offset = Engine::Vector2(0.0f);
    // Set before UpdateFollowOffset runs below. With a size of zero the target is this same
    // minimum, so that call only passes the value to the view, with no gradual return from the old
    // offset.
    _followOffset = _settings->FollowMinOffset;
    // The brain stays off until the view is reset and the idle camera chosen, and is switched on
    // again last.
    _cameraBrain.SetEnabled(false);
    _view.ResetTransform();
    UpdateFollowOffset();
    // Glides in progress end where they are.
    StopAllCoroutines();
    // Forgetting the stopped glide makes IsGliding false and leaves StartGlide nothing to stop.
    _glide.reset();
    ChangeCamera(GameCameraType::Idle);
    _cameraBrain.SetEnabled(true);
}

void CameraController::UpdateFollowOffset() {
    // Growth shows slowly at first: a size of 0.5 eases to 0.25, a quarter of the way between the
    // offsets. Sizes above 1 stay at the maximum.
    const float t = Engine::Mathf::Clamp01(Easing::QuadIn(_monsterSize));
    const Engine::Vector3 target = _settings->FollowMinOffset + (_settings->FollowMaxOffset - _settings->FollowMinOffset) * t;
    // This is the share of the remaining gap closed per call, without a time factor: 0.1 closes a
    // tenth at each physics step.
    const float k = Engine::Mathf::Clamp01(_settings->FollowLerpSpeed);
    _followOffset += (target - _followOffset) * k;
    _view.SetFollowOffset(_followOffset);
}

void CameraController::FixedUpdate() {
    Engine::Transform* pointer = _view.Pointer();
    switch (_cameraType) {
    case GameCameraType::Running:
    case GameCameraType::RunningBattle:
        if (pointer) {
            const float k = Engine::Mathf::Clamp01(_settings->OffsetLerpSpeed * Engine::Time::FixedDeltaTime());
            // Only the sideways part is smoothed; the other component keeps the zero that Reset
            // gave it.
            _offset.x += (_model->HeroOffsetX * _settings->OffsetScale - _offset.x) * k;
            _roadService->Travel(*pointer, _model->HeroDistance, _offset, Engine::Vector3(0.0f));
            pointer->SetRotation(_model->HeroRotation);
        }
        // On other levels the offset stays at the minimum set by Reset.
        if (_model->IsBossLevel()) UpdateFollowOffset();
        break;
    case GameCameraType::Flying:
    case GameCameraType::Wall:
        // Follows the position that BossController publishes during flight and fall, with no
        // smoothing of its own.
        if (pointer) pointer->SetPosition(_model->BossPosition);
        break;
    default: break;
    }
    // Published in every state, even when there is no pointer.
    _model->CameraPosition = _camera.GetTransform().Position();
}

void CameraController::OnRevive() {
    // A revive can happen in a battle or on the road, so the camera is chosen from the level state
    // and not from the one shown before.
    if (_model->LevelState == LevelState::Battle) {
        ChangeCamera(_model->IsBossLevel() ? GameCameraType::BigBoss : GameCameraType::Battle);
    } else {
        ChangeCamera(GameCameraType::Running);
    }
}

void CameraController::OnCharacterPopupOpened() { ChangeCamera(CharacterCameraFor(Engine::Screen::Width(), Engine::Screen::Height())); }

void CameraController::OnBigBossBattleFailed() {
    if (_model->IsEnabledUI) ChangeCamera(GameCameraType::BigBossFinish);
}

void CameraController::TrySetGymCamera() {
    if (!_model->IsGymLevel()) return;
    // The last arena of a gym level gets its own camera; earlier ones use the ordinary battle
    // camera.
    ChangeCamera(_model->IsOneArenaLeft() ? GameCameraType::GymBattle : GameCameraType::Battle);
}

float CameraController::GlideDuration(GlideTarget target) const {
    switch (target) {
    case GlideTarget::Arena: return _settings->ArenaReachingDuration;
    case GlideTarget::Boss: return _settings->BossFocusDuration;
    case GlideTarget::Road: return _settings->GymArenaWinDuration;
    }
    return 0.0f;
}

bool CameraController::GlideTargetPosition(GlideTarget target, Engine::Vector3& position) const {
    switch (target) {
    case GlideTarget::Arena:
        // Checked before the current arena is asked for. On false the caller's position is left
        // unwritten and must not be used.
        if (_model->ActiveArenasData.empty()) return false;
        position = _model->CurrentBattleArena().Position;
        return true;
    case GlideTarget::Boss: position = _model->BossPosition; return true;
    case GlideTarget::Road: position = _roadService->GetPosition(_model->HeroDistance); return true;
    }
    return false;
}

void CameraController::StartGlide(GlideTarget target) {
    // Done before the goal is checked, so a gym level gets its camera even when there is no arena
    // to glide to.
    if (target == GlideTarget::Arena) TrySetGymCamera();
    Engine::Vector3 goal;
    // The goal found here only proves that there is one; the routine looks it up again as it
    // moves.
    if (!GlideTargetPosition(target, goal)) {
        LogWarning("No battle arena to glide to; the pointer stays.");
        return;
    }
    // One glide at a time: a new one starts from wherever the previous one got to.
    if (_glide) StopCoroutine(_glide);
    _glide = StartCoroutine(Glide(target, GlideDuration(target)));
}

Engine::Routine CameraController::Glide(GlideTarget target, float duration) {
    if (!_view.Pointer()) co_return;
    const Engine::Vector3 start = _view.Pointer()->Position();
    bool warned = false;
    // The lambda may hold warned by reference because this coroutine stays suspended, with its
    // locals alive, while it awaits the tween.
    Engine::Routine tween = Tweener::Tween(duration, &Easing::QuadInOut, [this, start, target, &warned](float value) {
        Engine::Transform* pointer = _view.Pointer();
        Engine::Vector3 goal;
        if (!pointer) return;
        if (!GlideTargetPosition(target, goal)) {
            // The arenas were cleared under the glide: stay where it got to.
            if (!warned) LogWarning("The battle arena went away during the glide; the pointer stays.");
            warned = true;
            return;
        }
        // The start is fixed but the goal is current, so a moving target is still met at the end.
        // Halfway from 0 to 10 is 5; if the goal has moved to 12 by then, it is 6.
        pointer->SetPosition(start + (goal - start) * Engine::Mathf::Clamp01(value));
    });
    co_await std::move(tween);
    // Reached only by a glide that ran to its end. Running then hands the pointer back to
    // FixedUpdate; a glide replaced by another does not switch.
    if (target == GlideTarget::Road) ChangeCamera(GameCameraType::Running);
    Engine::NextFrame nextFrame;
    // Keeps the routine unfinished for one more frame, so IsGliding stays true just after the
    // pointer arrives.
    co_await nextFrame;
}

} // namespace Game::Controllers::Gameplay
