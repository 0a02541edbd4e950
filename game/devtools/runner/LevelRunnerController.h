#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/devtools/runner/AdsTally.h"
#include "game/devtools/runner/OwnedTally.h"
#include "game/devtools/runner/RoadPlan.h"
#include "game/devtools/runner/RunReport.h"
#include "game/devtools/runner/RunnerFinger.h"
#include "game/devtools/runner/RunnerInput.h"
#include "game/devtools/runner/RunnerOptions.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/data/LevelEnums.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Popups {
class IPopupsManager;
}

namespace Zentrio {
class IMediation;
}

namespace Game {
class CanvasView;
class PlayerStateData;
class GameModel;
class GemsIncreasedData;
class HeroController;
class HeroSettings;
class ILevelsService;
class MonstersService;
class SkinShopModel;
class RoadService;
} // namespace Game

namespace Game::Runner {

// Plays levels unattended inside the running game. It sits under the context's root controller
// and hears the level's events like any controller; it presses the canvas to start each attempt
// and moves its finger through the engine's input, answers the stand-in level popups through the
// context's StandInPopupAnswers ("Win" claimed, "Revive" declined unless told to watch, "Fail"
// restarted; a popup that a playing UI script answers is left to the script), and after a failure or a timeout moves on by dispatching LevelEvents.Next. Each
// level ends in one line on the output; after the last one it prints the totals and quits once
// the next level number has been stored. When a UI script plays, an ads line (AdsTally::Line)
// comes before the totals: the script's taps on the real popups are what shows the videos; and
// each level line ends in what the player owns then (OwnedTally: reloads of the level, gems
// bought, hats, monsters), which is how a bought bundle shows.
class LevelRunnerController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    // Frames after a press before the runner presses again when the attempt has not started.
    static constexpr int PressRetryFrames = 30;

    LevelRunnerController(GameContext& context, RunnerOptions options, std::ostream& out);
    ~LevelRunnerController() override;

    // Makes the runner and puts it under the context's root controller (the context must be
    // initialised). The popups are answered from then on.
    static std::shared_ptr<LevelRunnerController> Attach(GameContext& context, RunnerOptions options, std::ostream& out);

    // The report of the runner that finished or went last (tools and tests read it after the run).
    static const RunReport& LatestReport();
    // The runner playing now, or null (a benchmark watches its results between frames).
    static LevelRunnerController* Running();
    // Runners attached from now on keep their log's entries as text (tests).
    static void KeepLogs(bool keep);

    void Update(float deltaTime) override;

    const RunReport& Report() const { return _report; }
    const AdsTally& Ads() const { return _ads; }
    const OwnedTally& Owned() const { return _owned; }
    RunReport& Report() { return _report; }
    // The last level has ended and its totals are printed.
    bool IsFinished() const { return _isFinished; }
    const RunnerOptions& Options() const { return _options; }

protected:
    void OnDispose() override;

private:
    void Listen();
    void ListenToAds();
    void LogEvent(const std::string& entry);
    void OnLoad();
    void OnLoaded();
    void OnStarted();
    void OnFailed(const FailType& failType);
    void OnRestart();
    void OnRevive();
    void OnCompleted();
    void OnNext();
    void OnGems(const GemsIncreasedData& data);
    void EndLevel(LevelOutcome outcome);
    void Finish();
    void DispatchNext();
    void PressToStart();
    void BuildPlan();
    void CollectHazards();
    bool IsPopupShown() const;
    OwnedTally::Owned ReadOwned() const;
    float HeroTarget() const;

    struct Hazard {
        Engine::Handle<Engine::Collider> Collider;
        // The road where the hazard stood at the load: its point, directions and distance.
        Engine::Vector3 RoadPoint{0.0f};
        Engine::Vector3 Right{1.0f, 0.0f, 0.0f};
        Engine::Vector3 Forward{0.0f, 0.0f, 1.0f};
        float Distance = 0.0f;
    };

    GameContext& _context;
    RunnerOptions _options;
    std::ostream& _out;
    RunReport _report;
    AdsTally _ads;
    OwnedTally _owned;
    std::shared_ptr<SkinShopModel> _skins;
    std::shared_ptr<MonstersService> _monsters;
    std::weak_ptr<Zentrio::IMediation> _mediation;
    int _interstitialListener = 0;
    int _rewardedListener = 0;
    std::shared_ptr<PlayerStateData> _playerState;
    RunnerFinger _finger;
    std::unique_ptr<RunnerInput> _input;

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<ILevelsService> _levels;
    std::shared_ptr<RoadService> _road;
    std::shared_ptr<Corvane::Popups::IPopupsManager> _popups;
    std::shared_ptr<HeroSettings> _heroSettings;
    std::shared_ptr<CanvasView> _canvas;
    std::weak_ptr<HeroController> _hero;

    std::vector<Hazard> _hazards;
    std::vector<HazardSpan> _spans;

    int64_t _frame = 0;         // frames since the runner was attached
    int64_t _levelFrames = 0;   // frames since the level's load
    int64_t _levelsEnded = 0;
    bool _inLevel = false;      // between a level's load and its end
    bool _isLoaded = false;
    bool _isFailed = false;
    bool _isCompleted = false;
    bool _atChest = false;
    bool _nextPending = false;
    bool _dispatchingNext = false;
    bool _isFinishing = false;
    bool _isFinished = false;
    int _pressCooldown = 0;
    int _level = 0;
    std::string _levelType;
    int64_t _gemsClaimed = 0;
};
REFLECT_TYPE(LevelRunnerController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game::Runner
