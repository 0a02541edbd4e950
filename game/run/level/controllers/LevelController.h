#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Transform.h" // before the placeholder views, which use it inline
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/LevelView.h"
#include "game/run/level/PlaceholderViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/obstacles/ObstacleView.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/services/factories/ObjectsFactory.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/services/monsters/MonstersService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace Game {

// Puts a level into the scene: clears the previous one, builds the next from its authored data
// (road, level type, squad size, placeholders; the gates, obstacles, spikes, walls and pickups
// come with their views), spawns the bad team and the good monsters once their assets are
// loaded, lays the endless finisher road behind the main arena, raises it when the battle starts
// and lengthens the road while the hero runs on. It sends LevelEvents.Clear, Cleared, PreLoaded
// and Loaded, and logs "[Level] Load <number> <type> "<name>"" and "[Level] Loaded".
class LevelController : public Corvane::Essence::Controller {
public:
    static constexpr int FinisherBlocksCount = InfiniteRoadSegmentView::BlocksCount;
    static constexpr float FinisherDepth = 5.0f;
    static constexpr float RaiseDuration = 0.5f;
    static constexpr float RaiseInterval = 0.2f;
    static constexpr float EnlargeStep = 100.0f;

    LevelController(LevelView& levelView, std::shared_ptr<std::vector<ObstacleView*>> obstacles,
                    std::shared_ptr<GameModel> model, std::shared_ptr<ILevelsService> levelsService,
                    std::shared_ptr<MonstersSettings> monstersSettings, std::shared_ptr<MonstersService> monstersService,
                    SkinPlaceholderView& skinPlaceholder, LetterPlaceholderView& letterPlaceholder,
                    std::shared_ptr<ObjectsFactory> objectsFactory, std::shared_ptr<RoadService> roadService,
                    std::shared_ptr<IAssetsLoader> assetsLoader, MainArenaView& mainArena);

    // Length of one finisher block.
    float roadLength = InfiniteRoadSegmentView::BlockLength;

    // The charge capacity of a monster gate: its own when above 0, else the cost of its size.
    static int GetMonsterGateCapacity(const MonsterGateLevelData& gate, const MonstersSettings& settings);

    // The finisher blocks of the current level in laying order, and where each was laid.
    const std::vector<Engine::Handle<Engine::Transform>>& RoadBlocks() const { return _roadBlocks; }
    const std::vector<Engine::Vector3>& CachedFinisherPositions() const { return _cachedFinisherPositions; }

    // Starts the finisher's raise as the battle's start does (nothing calls it in play).
    void AnimateFinisher();

protected:
    void OnInitialized() override;

private:
    void OnPlayerStateLoaded();
    void OnLoadLevel();
    void OnLevelStarted();
    void OnBattleStarted();
    void OnLevelRestart();
    void OnNextLevel();
    void EnlargeSpline();
    void ClearLevel();
    void LoadLevel();
    void LoadLevelFromEditor();
    void SpawnFinisher();
    void StopFinisherRoutines();

    // The moving obstacles, the spikes and the brick walls, through the objects factory.
    void BuildObstacles(const LevelData& data);
    void BuildSpikes(const LevelData& data);
    void BuildWalls(const LevelData& data);
    template <class View>
    void PlaceObstacle(const ObstacleLevelData& obstacle);
    template <class View>
    void PlaceSpikes(const SpikesData& spikes);
    // Editor mode: the obstacles of a kind below the level view, in hierarchy order.
    template <class View>
    void LoadObstacles(LevelView& view);
    // The pickups of the level's objects, through the objects factory.
    void BuildObjects(const LevelData& data, bool isFirstCycle);
    template <class View>
    void PlaceObject(const ObjectLevelData& object);
    static Engine::Routine LoadLevelRoutine(std::weak_ptr<Corvane::Essence::Controller> life, LevelController* self);
    static Engine::Routine SpawnMonsters(std::weak_ptr<Corvane::Essence::Controller> life, LevelController* self);
    static Engine::Routine LoadMonsters(LevelController* self, std::vector<MonsterType> types);
    static Engine::Routine AnimateFinisherCoroutine(std::weak_ptr<Corvane::Essence::Controller> life, LevelController* self);
    static Engine::Routine RaiseTransform(Engine::Handle<Engine::Transform> target, float duration);

    Engine::Handle<LevelView> _levelView;
    std::shared_ptr<std::vector<ObstacleView*>> _obstacles;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ILevelsService> _levelsService;
    std::shared_ptr<MonstersSettings> _monstersSettings;
    std::shared_ptr<MonstersService> _monstersService;
    Engine::Handle<SkinPlaceholderView> _skinPlaceholder;
    Engine::Handle<LetterPlaceholderView> _letterPlaceholder;
    std::shared_ptr<ObjectsFactory> _objectsFactory;
    std::shared_ptr<RoadService> _roadService;
    std::shared_ptr<IAssetsLoader> _assetsLoader;
    Engine::Handle<MainArenaView> _mainArena;

    // The level being built (null in editor mode).
    const LevelData* _levelData = nullptr;
    std::vector<Engine::Handle<Engine::Transform>> _roadBlocks;
    std::vector<Engine::Vector3> _cachedFinisherPositions;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _loading;
    std::vector<std::shared_ptr<Corvane::Essence::CorvaneCoroutine>> _finisherRoutines;
};
REFLECT_TYPE(LevelController, Corvane::Essence::Controller);

} // namespace Game
