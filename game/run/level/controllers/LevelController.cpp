/*
 * Builds a level, fills it with monsters and runs the endless road behind the final arena. A load
 * is one coroutine: it rebuilds the level from data or adopts the one laid out in the scene, waits
 * for the monsters' assets, lays hidden road blocks and reports Loaded last. A battle's start
 * raises those blocks one after another, and a restart lowers them again without a rebuild. Since
 * the load can outlast the controller, its coroutines check after their waits that the controller
 * still exists.
 */
#include "game/run/level/controllers/LevelController.h"

#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"
#include "engine/time/Time.h"
#include "game/run/obstacles/DamageableWallView.h"
#include "game/run/obstacles/ObstacleKinds.h"
#include "game/run/obstacles/SpikesViews.h"
#include "game/run/gates/ChestGateView.h"
#include "game/run/gates/EvoGateView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/startup/App.h"
#include "game/shell/startup/Preloader.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

LevelController::LevelController(LevelView& levelView, std::shared_ptr<std::vector<ObstacleView*>> obstacles,
                                 std::shared_ptr<GameModel> model, std::shared_ptr<ILevelsService> levelsService,
                                 std::shared_ptr<MonstersSettings> monstersSettings,
                                 std::shared_ptr<MonstersService> monstersService, SkinPlaceholderView& skinPlaceholder,
                                 LetterPlaceholderView& letterPlaceholder, std::shared_ptr<ObjectsFactory> objectsFactory,
                                 std::shared_ptr<RoadService> roadService, std::shared_ptr<IAssetsLoader> assetsLoader,
                                 MainArenaView& mainArena)
    : _levelView(&levelView), _obstacles(std::move(obstacles)), _model(std::move(model)),
      _levelsService(std::move(levelsService)), _monstersSettings(std::move(monstersSettings)),
      _monstersService(std::move(monstersService)), _skinPlaceholder(&skinPlaceholder),
      _letterPlaceholder(&letterPlaceholder), _objectsFactory(std::move(objectsFactory)),
      _roadService(std::move(roadService)), _assetsLoader(std::move(assetsLoader)), _mainArena(&mainArena) {
    SetEventsPriority(Corvane::Essence::ControllerEventPriority::Low);
    _levelsService->Initialize();
    AddListener(GameEvents::PlayerStateLoaded, this, &LevelController::OnPlayerStateLoaded);
    AddListener(LevelEvents::Load, this, &LevelController::OnLoadLevel);
    AddListener(LevelEvents::Started, this, &LevelController::OnLevelStarted);
    AddListener(BattleEvents::Started, this, &LevelController::OnBattleStarted);
    AddListener(GameEvents::AlmostSplineEndReached, this, &LevelController::EnlargeSpline);
    AddListener(LevelEvents::Restart, this, &LevelController::OnLevelRestart);
    AddListener(LevelEvents::Next, this, &LevelController::OnNextLevel);
}

void LevelController::OnInitialized() { _monstersSettings->Initialize(App::IsDevVersion()); }

// A positive capacity in the record wins; zero or less means the cost of the monster's size. A
// record with 25 gives 25, and one with 0 gives whatever the settings charge for that size.
int LevelController::GetMonsterGateCapacity(const MonsterGateLevelData& gate, const MonstersSettings& settings) {
    return gate.Capacity > 0 ? gate.Capacity : settings.GetCost(gate.MonsterSize);
}

// The monsters' state is announced before the load, because loading asks the monsters service for
// the teams. The preloader is completed once Load has been dispatched; the load itself may still
// be waiting for assets then.
void LevelController::OnPlayerStateLoaded() {
    DispatchEvent(MonsterEvents::StateLoaded);
    DispatchEvent(LevelEvents::Load);
    Preloader::SetCompletedState();
}

// --- Loading ---

void LevelController::OnLoadLevel() {
    // Raising routines of the previous level act on blocks that the load is about to replace, so
    // they end first.
    StopFinisherRoutines();
    // A load still waiting for assets is dropped, otherwise both would go on to spawn monsters and
    // report Loaded.
    if (_loading) StopCoroutine(_loading);
    _loading = StartCoroutine(LoadLevelRoutine(weak_from_this(), this));
}

// `self` is a bare pointer that does not keep the controller alive. `life` tells whether it still
// exists, so it must be tested after a wait and before `self` is touched again.
Engine::Routine LevelController::LoadLevelRoutine(std::weak_ptr<Corvane::Essence::Controller> life, LevelController* self) {
    // Within the dispatch of LevelEvents.Load: the old level goes, the new one is built.
    LevelView* view = self->_levelView.Get();
    if (view && view->IsEditorMode()) {
        self->LoadLevelFromEditor();
    } else {
        self->ClearLevel();
        self->LoadLevel();
    }
    Engine::Routine spawn = SpawnMonsters(life, self);
    co_await std::move(spawn);
    if (life.expired()) co_return;
    // PreLoaded goes out when the monsters' spawn events have been dispatched but the finisher
    // road is not laid yet. Loaded comes last, so its listeners, such as the heal gate controller,
    // find the gates already built.
    self->DispatchEvent(LevelEvents::PreLoaded);
    self->SpawnFinisher();
    Engine::Log::Info("[Level] Loaded");
    self->DispatchEvent(LevelEvents::Loaded);
}

// Clear is dispatched while the old objects still exist, which lets listeners detach from them.
// Cleared follows once the model and the factory have been emptied. Swapping these steps would
// leave listeners reaching for objects already gone.
void LevelController::ClearLevel() {
    DispatchEvent(LevelEvents::Clear);
    _model->Clear();
    _objectsFactory->Clear();
    DispatchEvent(LevelEvents::Cleared);
}

void LevelController::LoadLevel() {
    const int n = _model->LevelNumber();
    const LevelData& data = _levelsService->GetLevelData(n);
    // Only the address is kept. The record stays with the levels service and must remain valid
    // while the level runs, since SpawnMonsters reads its gates later.
    _levelData = &data;
    LevelView* view = _levelView.Get();
    if (view) {
        // The view takes its copy first, and the road service is then given the view's component.
        // Lengthening the road therefore changes the copy and not the level's data.
        view->SetSpline(data.Spline);
        if (Engine::SplineComponent* spline = view->Spline()) _roadService->SetSpline(*spline);
    }
    _model->LevelType = _levelsService->GetLevelType(n);
    _model->SetMaxSquadSize(data.MaxSquadSize);
    // Level numbers count from 0, and the log shows them from 1: n = 0 is logged as level 1.
    Engine::Log::Info("[Level] Load " + std::to_string(n + 1) + " " + ToString(_model->LevelType) + " \"" + data.Name + "\"");
    BuildGates(data);
    BuildObstacles(data);
    BuildSpikes(data);
    BuildWalls(data);
    BuildObjects(data, _levelsService->IsFirstCycle(n, _model->LevelType));
    if (SkinPlaceholderView* skin = _skinPlaceholder.Get()) {
        skin->SetTransform(data.SkinPlaceholder.Position, data.SkinPlaceholder.Rotation);
    }
    if (LetterPlaceholderView* letter = _letterPlaceholder.Get()) {
        letter->SetTransform(data.LetterPlaceholder.Position, data.LetterPlaceholder.Rotation);
    }
}

// Each record makes one gate. Only monster gates pass through the capacity rule; evolution, chest
// and gun gates take the record's capacity as it stands, zero included.
void LevelController::BuildGates(const LevelData& data) {
    for (const MonsterGateLevelData& record : data.Gates) {
        MonsterGateView* gate = _objectsFactory->Instantiate<MonsterGateView>();
        gate->Initialize(record.Color, record.MonsterSize);
        gate->SetChargeCapacity(GetMonsterGateCapacity(record, *_monstersSettings));
        gate->SetTransform(record.Position, record.Rotation);
    }
    for (const EvoGateLevelData& record : data.EvoGates) {
        EvoGateView* gate = _objectsFactory->Instantiate<EvoGateView>();
        gate->SetType(record.Type);
        gate->SetChargeCapacity(record.Capacity);
        gate->SetMovable(record.IsMovable);
        gate->SetTransform(record.Position, record.Rotation);
    }
    for (const ChestGateLevelData& record : data.ChestGates) {
        ChestGateView* gate = _objectsFactory->Instantiate<ChestGateView>();
        gate->SetRewards(record.Rewards);
        gate->SetChargeCapacity(record.Capacity);
        gate->SetTransform(record.Position, record.Rotation);
    }
    for (const GunGateLevelData& record : data.GunGates) {
        GunGateView* gate = _objectsFactory->Instantiate<GunGateView>();
        gate->SetType(record.GateType);
        gate->SetUpgradeStep(record.UpgradeStep);
        gate->SetChargeCapacity(record.Capacity);
        gate->SetTransform(record.Position, record.Rotation);
    }
}

// Works for a view that has Initialize with two flags and SetTransform. The switch in
// BuildObstacles is the one place that pairs an obstacle type with its view, so a new type needs a
// case there.
template <class View>
void LevelController::PlaceObstacle(const ObstacleLevelData& obstacle) {
    View* view = _objectsFactory->InstantiateObstacle<View>();
    view->Initialize(obstacle.IsInverted, obstacle.IsFlipped);
    view->SetTransform(obstacle.Position, obstacle.Rotation);
}

void LevelController::BuildObstacles(const LevelData& data) {
    for (const ObstacleLevelData& obstacle : data.Obstacles) {
        switch (obstacle.Type) {
        case ObstacleType::RailColumn: PlaceObstacle<ObstacleRailColumnView>(obstacle); break;
        case ObstacleType::Hammer: PlaceObstacle<ObstacleHammerView>(obstacle); break;
        case ObstacleType::Saw: PlaceObstacle<ObstacleSawView>(obstacle); break;
        case ObstacleType::Column: PlaceObstacle<ObstacleColumnView>(obstacle); break;
        case ObstacleType::Rotator: PlaceObstacle<ObstacleRotatorView>(obstacle); break;
        case ObstacleType::Axe: PlaceObstacle<ObstacleAxeView>(obstacle); break;
        case ObstacleType::RotatorDouble: PlaceObstacle<ObstacleRotatorDoubleView>(obstacle); break;
        case ObstacleType::Unknown:
        case ObstacleType::Wall: break; // brick walls come from the walls list
        }
    }
}

template <class View>
void LevelController::PlaceSpikes(const SpikesData& spikes) {
    _objectsFactory->Instantiate<View>()->SetTransform(spikes.Position, spikes.Rotation);
}

// There is no default case: a size outside the three listed places nothing.
void LevelController::BuildSpikes(const LevelData& data) {
    for (const SpikesData& spikes : data.Spikes) {
        switch (spikes.Size) {
        case SpikesSize::Small: PlaceSpikes<SpikesSmallView>(spikes); break;
        case SpikesSize::Medium: PlaceSpikes<SpikesMediumView>(spikes); break;
        case SpikesSize::Large: PlaceSpikes<SpikesLargeView>(spikes); break;
        }
    }
}

void LevelController::BuildWalls(const LevelData& data) {
    for (const WallLevelData& wall : data.Walls) {
        DamageableWallView* view = _objectsFactory->Instantiate<DamageableWallView>();
        view->SetCount(wall.Count);
        view->SetTransform(wall.Position, wall.Rotation);
    }
}

// The placement goes through the component's own transform, so the view needs no placing method.
// That lets pickups, heal gates and middle arenas share this template.
template <class View>
void LevelController::PlaceObject(const ObjectLevelData& object) {
    View* view = _objectsFactory->Instantiate<View>();
    view->GetTransform().SetPositionAndRotation(object.Position, object.Rotation);
}

// The type picks the view to create, and a type without a case is skipped silently. Helper and Gem
// both make a gem, but a Helper is left out after the first cycle.
void LevelController::BuildObjects(const LevelData& data, bool isFirstCycle) {
    for (const ObjectLevelData& object : data.Objects) {
        switch (object.Type) {
        case LevelObjectType::Helper:
            // A gem that helps new players: laid in the first cycle of the levels only.
            if (isFirstCycle) PlaceObject<GemView>(object);
            break;
        case LevelObjectType::Gem: PlaceObject<GemView>(object); break;
        case LevelObjectType::Ball: PlaceObject<BallView>(object); break;
        case LevelObjectType::Energy: PlaceObject<EnergyView>(object); break;
        case LevelObjectType::Key: PlaceObject<KeyView>(object); break;
        case LevelObjectType::Upgrader: PlaceObject<UpgraderView>(object); break;
        case LevelObjectType::Downgrader: PlaceObject<DowngraderView>(object); break;
        case LevelObjectType::HealSphere: PlaceObject<HealSphereView>(object); break;
        case LevelObjectType::HealGate: PlaceObject<HealGateView>(object); break;
        // The stages of gym levels; the gym arenas' root reads them from the factory's list.
        case LevelObjectType::Arena: PlaceObject<MiddleArenaView>(object); break;
        default: break;
        }
    }
}

void LevelController::LoadLevelFromEditor() {
    // With no data record, SpawnMonsters works from an empty gate list and so spawns no monsters
    // for gates. Left at the previous level's record, it would spawn that level's monsters
    // instead.
    _levelData = nullptr;
    // The caller has already found the view alive and in editor mode, so it is used without a
    // test.
    LevelView* view = _levelView.Get();
    if (Engine::SplineComponent* spline = view->Spline()) _roadService->SetSpline(*spline);
    _model->SetDebugLevel(view->LevelID());
    _model->LevelType = view->LevelType();
    _model->SetMaxSquadSize(view->MaxSquadSize());
    _model->IsVexlingsMode = view->IsVexlingsMode();
    Engine::Log::Info("[Level] Load " + std::to_string(view->LevelID()) + " " + ToString(_model->LevelType) +
                      " \"(scene)\"");
    // Gates laid out in the scene: monster gates by the capacity rule, the others redrawn.
    for (MonsterGateView* gate : view->GetGameObject().GetComponentsInChildren<MonsterGateView>(true)) {
        MonsterGateLevelData record = gate->GetData();
        gate->SetChargeCapacity(GetMonsterGateCapacity(record, *_monstersSettings));
    }
    for (EvoGateView* gate : view->GetGameObject().GetComponentsInChildren<EvoGateView>(true)) gate->Redraw();
    for (ChestGateView* gate : view->GetGameObject().GetComponentsInChildren<ChestGateView>(true)) gate->Redraw();
    // The obstacles laid out in the scene join the shared list, kind by kind.
    LoadObstacles<ObstacleAxeView>(*view);
    LoadObstacles<ObstacleColumnView>(*view);
    LoadObstacles<ObstacleHammerView>(*view);
    LoadObstacles<ObstacleRailColumnView>(*view);
    LoadObstacles<ObstacleRotatorView>(*view);
    LoadObstacles<ObstacleRotatorDoubleView>(*view);
    LoadObstacles<ObstacleSawView>(*view);
    // Redrawing waits until all seven kinds have joined, so one pass over the shared list covers
    // them.
    for (ObstacleView* obstacle : *_obstacles) obstacle->Redraw();
}

template <class View>
void LevelController::LoadObstacles(LevelView& view) {
    for (View* obstacle : view.GetComponentsInChildren<View>(true)) _obstacles->push_back(obstacle);
}

// --- Monsters ---

Engine::Routine LevelController::SpawnMonsters(std::weak_ptr<Corvane::Essence::Controller> life, LevelController* self) {
    // A copy, so the gates stay the same across the waits below whatever `_levelData` points to by
    // then.
    const std::vector<MonsterGateLevelData> gates = self->_levelData ? self->_levelData->Gates : std::vector<MonsterGateLevelData>{};
    const LevelType type = self->_model->LevelType;
    const int n = self->_model->LevelNumber();
    std::vector<MonsterType> badTypes;
    // The level type selects up to two stages. Regular, Creative and Gym levels get a bad team and
    // then the gates' monsters; Boss gets a bad team and then the companion; Bonus gets the
    // companion alone. A type named in neither test gets only the gates' monsters.
    if (type == LevelType::Regular || type == LevelType::Creative || type == LevelType::Boss || type == LevelType::Gym) {
        const BadMonstersTeamData team = self->_monstersService->GetBadMonsters(n);
        for (MonsterType bad : team.GetTypes()) badTypes.push_back(bad);
        // Assets are awaited before the spawn event goes out, so listeners do not have to build
        // monsters whose assets are still loading.
        Engine::Routine load = LoadMonsters(self, badTypes);
        co_await std::move(load);
        if (life.expired()) co_return;
        self->DispatchEvent(MonsterEvents::SpawnBadMonsters, team);
    }
    if (type == LevelType::Boss || type == LevelType::Bonus) {
        const MonsterType companion = self->_monstersService->GetCompanionMonster();
        Engine::Routine load = LoadMonsters(self, {companion});
        co_await std::move(load);
        if (life.expired()) co_return;
        self->DispatchEvent(MonsterEvents::SpawnGoodMonster,
                            MonsterSpawnData(companion, MonsterSize::Small, self->_monstersSettings->CompanionPosition, 0));
        // Boss and Bonus levels end here, so monster gates in their data bring no good monsters.
        co_return;
    }
    std::vector<MonsterIndex> indices;
    // One index per gate, in gate order, because the answer is matched back to the gates by
    // position.
    for (const MonsterGateLevelData& gate : gates) indices.push_back(gate.MonsterIndex);
    const std::vector<MonsterType> good = self->_monstersService->GetGoodMonsters(indices, n, badTypes);
    Engine::Routine load = LoadMonsters(self, good);
    co_await std::move(load);
    if (life.expired()) co_return;
    // The two lists may differ in length, and only complete pairs are used: 3 gates with 2 types
    // give 2 monsters, and the third gate gets none.
    const size_t count = std::min(gates.size(), good.size());
    for (size_t i = 0; i < count; ++i) {
        // Skipping keeps the index in step. If the types are a known one, Unknown and another
        // known one, gates 0 and 2 get their monsters and gate 1 stays without.
        if (good[i] == MonsterType::Unknown) continue;
        const MonsterGateLevelData& gate = gates[i];
        self->DispatchEvent(MonsterEvents::SpawnGoodMonster,
                            MonsterSpawnData(good[i], gate.MonsterSize, gate.Position,
                                             GetMonsterGateCapacity(gate, *self->_monstersSettings)));
    }
}

// The types are taken by value so that they live in the coroutine's frame, even when the caller
// passes a temporary list. The controller is used only before the wait, which is why no life check
// is needed here.
Engine::Routine LevelController::LoadMonsters(LevelController* self, std::vector<MonsterType> types) {
    std::vector<ILoadableAsset*> assets;
    for (MonsterType type : types) {
        if (type == MonsterType::Unknown) continue;
        // A monster without a design is logged and left out, and the assets of the others still
        // load.
        try {
            for (ILoadableAsset* asset : self->_monstersSettings->GetMonsterData(type).GetLoadableAssets()) assets.push_back(asset);
        } catch (const std::out_of_range&) {
            Engine::Log::Error("[LevelController] No design of the monster " + ToString(type) + " to load.");
        }
    }
    if (assets.empty()) co_return;
    // The local pointer holds the loader through the wait, even if the controller goes meanwhile.
    std::shared_ptr<IAssetsLoader> loader = self->_assetsLoader;
    Engine::Routine load = loader->Load(std::move(assets));
    co_await std::move(load);
}

// --- Finisher road ---

void LevelController::SpawnFinisher() {
    // The two lists run in parallel: entry i of one is the block, entry i of the other its lowered
    // position. They are cleared and filled together because the restart pairs them by index.
    _roadBlocks.clear();
    _cachedFinisherPositions.clear();
    Engine::Transform& layer = _objectsFactory->GetLayer(ObjectsFactory::Layer::Finisher).GetTransform();
    for (int i = 0; i < FinisherBlocksCount; ++i) {
        InfiniteRoadSegmentView* block = _objectsFactory->Instantiate<InfiniteRoadSegmentView>();
        // The layer is aligned once with the arena's finisher point. Blocks are placed in local
        // space, so the strip takes on that position and direction. Without an arena or a point
        // the layer stays where it is.
        if (i == 0) {
            const MainArenaView* arena = _mainArena.Get();
            if (const Engine::Transform* point = arena ? arena->FinisherPoint() : nullptr) {
                layer.SetPositionAndRotation(point->Position(), point->Rotation());
            }
        }
        Engine::Transform& transform = block->GetTransform();
        // The first block lies one road length from the layer's origin and the third, i = 2, three
        // lengths away. Each starts below the road by the finisher depth.
        const Engine::Vector3 position(0.0f, -FinisherDepth, roadLength * static_cast<float>(i + 1));
        transform.SetLocalPosition(position);
        _cachedFinisherPositions.push_back(position);
        block->GetGameObject().SetActive(false);
        _roadBlocks.emplace_back(&transform);
    }
}

void LevelController::OnBattleStarted() { AnimateFinisher(); }

void LevelController::AnimateFinisher() {
    // Kept so that a reload or a restart can stop the sequence midway.
    _finisherRoutines.push_back(StartCoroutine(AnimateFinisherCoroutine(weak_from_this(), this)));
}

Engine::Routine LevelController::AnimateFinisherCoroutine(std::weak_ptr<Corvane::Essence::Controller> life,
                                                          LevelController* self) {
    // Works on a copy of the handles, since the member list can be rebuilt while this routine
    // waits. A block destroyed meanwhile resolves to null and is passed over.
    const std::vector<Engine::Handle<Engine::Transform>> blocks = self->_roadBlocks;
    for (const Engine::Handle<Engine::Transform>& handle : blocks) {
        Engine::Transform* block = handle.Get();
        if (!block) continue;
        block->GetGameObject().SetActive(true);
        // A block already up (a battle started again after a revive) stays where it is.
        if (block->LocalPosition().y >= 0.0f) continue;
        // The raise runs on its own, and the next block follows after the interval without waiting
        // for this one to arrive. Blocks already up skip the interval as well, so they cause no
        // delay.
        self->_finisherRoutines.push_back(self->StartCoroutine(RaiseTransform(handle, RaiseDuration)));
        Engine::WaitForSeconds interval(RaiseInterval);
        co_await interval;
        if (life.expired()) co_return;
    }
}

// Needs only the handle, not the controller, so it checks the target after each frame and stops
// quietly when the block is gone.
Engine::Routine LevelController::RaiseTransform(Engine::Handle<Engine::Transform> target, float duration) {
    Engine::Transform* transform = target.Get();
    if (!transform) co_return;
    const Engine::Vector3 start = transform->LocalPosition();
    const Engine::Vector3 end(start.x, 0.0f, start.z);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        transform = target.Get();
        if (!transform) co_return;
        // Start and end share x and z, so only the height moves. From y = -2, half the duration
        // gives -2 + 2 * 0.5 = -1.
        transform->SetLocalPosition(start + (end - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += Engine::Time::DeltaTime();
        Engine::NextFrame frame;
        co_await frame;
    }
    // The loop ends before it writes the full height, so the exact end is set here. The next
    // battle start relies on it: a block left slightly below 0 would be raised again. A duration
    // of zero comes straight to this line.
    if ((transform = target.Get())) transform->SetLocalPosition(end);
}

void LevelController::StopFinisherRoutines() {
    // The list also holds routines that have already finished, as entries are removed only here.
    for (const auto& routine : _finisherRoutines) StopCoroutine(routine);
    _finisherRoutines.clear();
}

// --- Road ---

void LevelController::OnLevelStarted() { _roadService->SetLastPosition(); }

void LevelController::EnlargeSpline() {
    // The strip is hidden before the road is lengthened, and it stays hidden until a restart or
    // the next level shows it.
    if (LevelView* view = _levelView.Get()) view->ToggleMesh(false);
    const MainArenaView* arena = _mainArena.Get();
    if (!arena) return;
    // The vector follows the arena's forward direction, so the added road runs straight on from
    // it.
    _roadService->MoveLastPointToNewPosition(arena->GetTransform().Forward() * EnlargeStep);
}

void LevelController::OnLevelRestart() {
    // This has to come first, since a raise still running would write its own height over the
    // position restored below.
    StopFinisherRoutines();
    _roadService->ResetLastPos();
    for (size_t i = 0; i < _roadBlocks.size() && i < _cachedFinisherPositions.size(); ++i) {
        Engine::Transform* block = _roadBlocks[i].Get();
        if (!block) continue;
        block->GetGameObject().SetActive(false);
        // Back below zero, the block counts as not yet raised, so the next battle start lifts it
        // again.
        block->SetLocalPosition(_cachedFinisherPositions[i]);
    }
    if (LevelView* view = _levelView.Get()) view->ToggleMesh(true);
}

void LevelController::OnNextLevel() {
    // The strip may still be hidden from the lengthening at the end of the last run.
    if (LevelView* view = _levelView.Get()) view->ToggleMesh(true);
    _monstersService->SaveMonstersState();
}

} // namespace Game
