/*
 * Orients the sun through two nested transforms that add up: Update writes the yaw of the outer
 * rig each frame, while events turn the inner one. Level and badge events set the inner rotation
 * at once; popup and upgrade events play a timed swing through RotateSun. The two parts write
 * different transforms, so a swing can run while the heading keeps following the road.
 */
#include "game/run/sun/SunController.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/features/BadgesEvents.h"

#include <utility>

namespace Game {

using Events::BadgesEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

SunController::SunController(SunView& view, std::shared_ptr<GameModel> model, std::shared_ptr<SunSettings> settings)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Loaded, this, &SunController::SetDefaultRotation);
    AddListener(LevelEvents::Restart, this, &SunController::SetDefaultRotation);
    AddListener(BadgesEvents::UnlockComplete, this, &SunController::SetDefaultRotation);
    AddListener(BadgesEvents::UnlockStart, this, &SunController::SetBadgeRotation);
    AddListener(GameEvents::CharacterPopupOpened, this, &SunController::DefaultToPosingRotation);
    AddListener(GameEvents::CharacterPopupClosed, this, &SunController::PosingToDefaultRotation);
    AddListener(MonsterEvents::UpgradeStart, this, &SunController::OnUpgradeStart);
    AddListener(MonsterEvents::UpgradeCompleted, this, &SunController::OnUpgradeCompleted);
}

void SunController::SetRotation(const Engine::Quaternion& rotation) {
    if (SunView* view = _view.Get()) view->SetLocalRotation(rotation);
}

void SunController::SetDefaultRotation() { SetRotation(_settings->DefaultRotation); }

void SunController::SetBadgeRotation() { SetRotation(_settings->BadgeRotation); }

void SunController::DefaultToPosingRotation() { RotateSun(_settings->DefaultRotation, _settings->PosingRotation); }

void SunController::PosingToDefaultRotation() { RotateSun(_settings->PosingRotation, _settings->DefaultRotation); }

// The boss level's upgrade screen keeps the sun where it is.
void SunController::OnUpgradeStart() {
    if (!_model->IsBossLevel()) DefaultToPosingRotation();
}

// Uses the same test as OnUpgradeStart so the two swings stay paired. A swing back without the
// swing out would first jump the sun to the posing angle.
void SunController::OnUpgradeCompleted() {
    if (!_model->IsBossLevel()) PosingToDefaultRotation();
}

// Stopping the earlier swing first keeps two tweens from writing the same rotation in turn; the
// latest request wins.
void SunController::RotateSun(const Engine::Quaternion& from, const Engine::Quaternion& to) {
    StopAllCoroutines();
    // The tween captures the handle and copies of both angles, so it does not depend on the view
    // staying alive: once the view is gone, the remaining ticks do nothing.
    Engine::Handle<SunView> view = _view;
    StartCoroutine(Corvane::Animation::Tweener::Tween(_settings->ChangeAngleDuration, &Corvane::Animation::DataTypes::Easing::QuadInOut,
                                                      [view, from, to](float progress) {
                                                          if (SunView* live = view.Get()) {
                                                              live->SetLocalRotation(Engine::Rotation::Nlerp(from, to, progress));
                                                          }
                                                      }));
}

void SunController::Update(float) {
    SunView* view = _view.Get();
    if (!view) return;
    Engine::Transform& transform = view->GetTransform();
    // The angles are read back so that just the yaw changes. With a hero yaw of 90, (10, 50, 0)
    // becomes (10, 90, 0). The yaw is applied directly, without smoothing.
    Engine::Vector3 angles = transform.LocalEulerAngles();
    angles.y = Engine::Rotation::ToEuler(_model->HeroRotation).y;
    transform.SetLocalEulerAngles(angles);
}

} // namespace Game
