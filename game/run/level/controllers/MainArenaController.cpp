/*
 * Reacts to level events and to the arena view's trigger. PreLoaded moves the view along the road,
 * gives it its meshes and then publishes its centre to the shared model, so the pose stored there
 * is the placed one. Clear undoes only the stadium; the placement stays until the next PreLoaded
 * overwrites it.
 */
#include "game/run/level/controllers/MainArenaController.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

MainArenaController::MainArenaController(MainArenaView& view, std::shared_ptr<GameModel> model,
                                         std::shared_ptr<RoadService> roadService, std::shared_ptr<ArenaSettings> settings)
    : _view(&view), _model(std::move(model)), _roadService(std::move(roadService)), _settings(std::move(settings)) {
    // Hidden directly, because HideStadium returns early while _isStadiumShown is still false.
    view.SetStadiumActive(false);
    view.Triggered.AddListener(this, &MainArenaController::OnArenaTriggered);
    AddListener(LevelEvents::PreLoaded, this, &MainArenaController::OnLevelPreLoaded);
    AddListener(LevelEvents::Clear, this, &MainArenaController::HideStadium);
}

MainArenaController::~MainArenaController() { Unsubscribe(); }

void MainArenaController::OnDispose() { Unsubscribe(); }

// Runs from both OnDispose and the destructor. The listener is bound to this object, so it must be
// gone before the controller is; the handle check covers a view destroyed first.
void MainArenaController::Unsubscribe() {
    if (MainArenaView* view = _view.Get()) view->Triggered.RemoveListener(this, &MainArenaController::OnArenaTriggered);
}

void MainArenaController::OnLevelPreLoaded() {
    MainArenaView* view = _view.Get();
    if (!view) return;
    _roadService->TravelToPercent(view->GetTransform(), 1.0);
    view->SetMesh(_settings->NormalArenaMesh.Load());
    view->SetColliderMesh(_settings->NormalColliderMesh.Load());
    // The centre is placed before it is read, so every level (the first too) reads the same spot.
    view->SetCenterPositionZ(_settings->NormalArenaPositionY);
    const Engine::Transform* center = view->CenterTransform();
    const Engine::Transform& source = center ? *center : view->GetTransform();
    // Replaces the whole list, so no arena of an earlier level remains. Without a centre transform
    // the view's own pose is stored.
    _model->ActiveArenasData = {ArenaTransformData(source.Position(), source.Rotation())};
    if (_model->IsGymLevel()) {
        view->SetStadiumActive(true);
        _isStadiumShown = true;
    }
}

void MainArenaController::HideStadium() {
    if (!_isStadiumShown) return;
    _isStadiumShown = false;
    if (MainArenaView* view = _view.Get()) view->SetStadiumActive(false);
}

void MainArenaController::OnArenaTriggered() {
    Engine::Log::Info("[Level] ArenaReached");
    DispatchEvent(GameEvents::ArenaReached);
}

} // namespace Game
