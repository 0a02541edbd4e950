/*
 * Keeps the model's list of arenas in step with the gym stages. Register sorts the shared view
 * vector in place, listens to each stage's trigger and puts the stage transforms ahead of what the
 * list already holds. A win drops the front entry while the view vector keeps its full length, so
 * the difference between the two lengths tells which stage was won. Clear, disposal and
 * destruction let go of the triggers through Unregister, and Register does the same before it
 * starts afresh.
 */
#include "game/run/gym/ArenasRootController.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

ArenasRootController::ArenasRootController(std::shared_ptr<std::vector<MiddleArenaView*>> middleArenaViews,
                                           std::shared_ptr<RoadService> roadService, std::shared_ptr<GameModel> model)
    : _middleArenaViews(std::move(middleArenaViews)), _roadService(std::move(roadService)), _model(std::move(model)) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
    AddListener(LevelEvents::Loaded, this, &ArenasRootController::OnLevelLoaded);
    AddListener(LevelEvents::Restart, this, &ArenasRootController::OnRestart);
    AddListener(LevelEvents::Clear, this, &ArenasRootController::Unregister);
    AddListener(BattleEvents::GymArenaPreWin, this, &ArenasRootController::OnArenaPreWin);
}

// After OnDispose this finds an empty list and does nothing more.
ArenasRootController::~ArenasRootController() { Unregister(); }

void ArenasRootController::OnDispose() { Unregister(); }

void ArenasRootController::SortByDistance(std::vector<MiddleArenaView*>& views, RoadService& road) {
    // Each distance is measured once, before sorting, so comparisons do not ask the road again.
    std::vector<std::pair<float, MiddleArenaView*>> measured;
    measured.reserve(views.size());
    for (MiddleArenaView* view : views) {
        const Engine::Transform* center = view ? view->CenterTransform() : nullptr;
        // A null view is measured from the world origin instead of being dropped, so the sizes
        // still match when the order is written back.
        const Engine::Vector3 at = center ? center->Position() : view ? view->GetTransform().Position() : Engine::Vector3(0.0f);
        measured.emplace_back(road.GetDistance(at), view);
    }
    // The difference truncated to a whole number decides, so stages less than a unit apart are
    // equal and the stable sort keeps them as authored.
    std::stable_sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) {
        return std::trunc(a.first - b.first) < 0.0f;
    });
    for (size_t i = 0; i < views.size(); ++i) views[i] = measured[i].second;
}

void ArenasRootController::OnLevelLoaded() { Register(); }

void ArenasRootController::Register() {
    // Letting go first keeps a repeated load or a restart from listening to the same stage twice.
    Unregister();
    std::vector<MiddleArenaView*>& views = *_middleArenaViews;
    SortByDistance(views, *_roadService);
    std::vector<ArenaTransformData> stages;
    for (MiddleArenaView* view : views) {
        if (!view) continue;
        view->Triggered.AddListener(this, &ArenasRootController::OnArenaTriggered);
        _registered.emplace_back(view);
        const Engine::Transform* center = view->CenterTransform();
        // A stage without a centre is represented by its own transform, the same fallback the sort
        // uses.
        const Engine::Transform& source = center ? *center : view->GetTransform();
        stages.emplace_back(source.Position(), source.Rotation());
    }
    // Inserting the whole block at the front keeps its order: stages A and B before main arena M
    // give A, B, M.
    _model->ActiveArenasData.insert(_model->ActiveArenasData.begin(), stages.begin(), stages.end());
}

void ArenasRootController::Unregister() {
    for (const Engine::Handle<MiddleArenaView>& handle : _registered)
        if (MiddleArenaView* view = handle.Get()) view->Triggered.RemoveListener(this, &ArenasRootController::OnArenaTriggered);
    _registered.clear();
}

void ArenasRootController::OnRestart() {
    // The last entry is taken to be the main arena. With A won and B, M left, B is erased here and
    // Register rebuilds A, B, M.
    std::vector<ArenaTransformData>& arenas = _model->ActiveArenasData;
    // Back to the main arena alone, then every stage again.
    if (arenas.size() > 1) arenas.erase(arenas.begin(), arenas.end() - 1);
    Register();
}

void ArenasRootController::OnArenaPreWin() {
    const std::vector<MiddleArenaView*>& views = *_middleArenaViews;
    // With three stages and the main arena the list holds 4, so the index is 3 - 4 + 1 = 0, the
    // first stage; after one win it is 3 - 3 + 1 = 1. With the main arena alone it is 3, out of
    // range, and no effects play.
    const int won = static_cast<int>(views.size()) - static_cast<int>(_model->ActiveArenasData.size()) + 1;
    if (won >= 0 && won < static_cast<int>(views.size()) && views[static_cast<size_t>(won)]) {
        views[static_cast<size_t>(won)]->PlayWinEffects();
    }
    // This comes after the index is worked out, because that sum counts the stage being won.
    if (!_model->ActiveArenasData.empty()) _model->ActiveArenasData.erase(_model->ActiveArenasData.begin());
}

void ArenasRootController::OnArenaTriggered() {
    Engine::Log::Info("[Level] ArenaReached");
    DispatchEvent(GameEvents::ArenaReached);
}

} // namespace Game
