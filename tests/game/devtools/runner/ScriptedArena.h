#pragma once

// What the battle, the obstacles and the hidden interface do, scripted per level number, for
// whole-game runs of the level runner whose outcome the test chooses: the game's own battle is
// switched off at each load, and this one starts and ends it instead.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/battle/BattleController.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/state/GameModel.h"

#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace RunnerTests {

enum class Scripted {
    Win,        // the battle starts at the arena and is won
    LoseBattle, // the battle starts and is lost (won after a revive)
    DieOnTrack, // the hero dies on the way, as at a saw (a revived run goes on to a won battle)
    HideAndDie, // the interface is hidden ("Fail" in place of "Revive"), then as DieOnTrack
    Nothing,    // no battle: the level never ends by itself
    Hazard,     // a saw across the middle of the road at 30; the battle is won
    Hang,       // the process stops in the middle of the run, to be killed
};

// A saw for the scripted hazard: the hero's trigger looks this up for the fail type.
class TestSaw : public Engine::Behaviour<TestSaw, Game::DamageBaseView> {
public:
    Game::FailType GetFailType() const override { return Game::FailType::Saw; }
};

class ScriptedArena : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    static constexpr float HazardDistance = 30.0f;
    static constexpr float GateDistance = 20.0f;

    ScriptedArena(std::function<Scripted(int)> plan, Game::GameContext& context) : _plan(std::move(plan)) {
        using namespace Game::Events;
        _model = context.GetInstance<Game::GameModel>();
        _road = context.GetInstance<Game::RoadService>();
        AddListener(LevelEvents::Loaded, [this] { OnLoaded(); });
        AddListener(LevelEvents::Started, [this] {
            _revived = false;
            _atGate.reset();
            const Scripted s = Current();
            if (s == Scripted::DieOnTrack || s == Scripted::HideAndDie) _deathIn = 60;
            if (s == Scripted::Hang) _hangIn = 120;
        });
        AddListener(GameEvents::ArenaReached, [this] {
            _battleIn = 10;
            // The gems picked up on the way, as the gem counter would count them.
            _model->GemsCounter = 10 + _model->LevelNumber();
        });
        AddListener(LevelEvents::Revive, [this] {
            _revived = true;
            if (_inBattle) _endIn = 30;
        });
        AddListener(LevelEvents::Restart, [this] { Stop(); });
        AddListener(LevelEvents::Load, [this] { Stop(); });
    }

    // Attaches one to the context when it has initialised (before the runner, so it hears the
    // level's events first).
    static void AttachOnInitialised(Game::GameContext& context, std::function<Scripted(int)> plan,
                                    std::shared_ptr<ScriptedArena>* out = nullptr) {
        Engine::Handle<Game::GameContext> handle(&context);
        context.Initialized.AddListener([handle, plan, out] {
            Game::GameContext* c = handle.Get();
            auto arena = std::make_shared<ScriptedArena>(plan, *c);
            // Ahead of the runner (also High, added after it), so the saw stands when it looks.
            arena->SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
            c->RootController().AddController(arena);
            if (out) *out = arena;
        });
    }

    void Update(float) override {
        using namespace Game::Events;
        if (_model->HeroDistance >= GateDistance && !_atGate && _model->HeroState != Game::HeroState::Idle) {
            _atGate = _model->HeroOffsetX;
            OffsetsAtGates.push_back(*_atGate);
        }
        if (Tick(_hangIn)) {
            std::cout << "mid-level" << std::endl;
            for (;;) ::pause();
        }
        if (Tick(_deathIn) && !_revived) DispatchEvent(GameEvents::HeroDead, Game::FailType::Saw);
        if (Tick(_battleIn)) {
            _inBattle = true;
            DispatchEvent(BattleEvents::Started);
            _endIn = 30;
        }
        if (Tick(_endIn)) {
            if (Current() == Scripted::LoseBattle && !_revived) DispatchEvent(BattleEvents::Failed);
            else if (Current() != Scripted::Nothing) DispatchEvent(BattleEvents::RunBattleWin);
        }
    }

    // The hero's offset when he first reached the gates' distance, per attempt.
    std::vector<float> OffsetsAtGates;

private:
    Scripted Current() const { return _plan(_model->LevelNumber()); }
    static bool Tick(int& counter) { return counter > 0 && --counter == 0; }
    void Stop() {
        _deathIn = _battleIn = _endIn = _hangIn = 0;
        _inBattle = false;
    }
    // The game's battle would decide the level by the squad the run happens to free.
    static void SwitchOffTheGamesBattle(Corvane::Essence::Controller& controller) {
        for (const auto& child : controller.Children()) {
            if (std::dynamic_pointer_cast<Game::BattleController>(child)) child->SetActive(false);
            else SwitchOffTheGamesBattle(*child);
        }
    }
    void OnLoaded() {
        if (Corvane::Essence::Controller* root = Parent()) SwitchOffTheGamesBattle(*root);
        const Scripted s = Current();
        if (s == Scripted::HideAndDie) _model->IsEnabledUI = false;
        if (s != Scripted::Hazard) return;
        if (!_saw) {
            _saw = Engine::GameObject::Create("TestSaw");
            _saw->SetTag("Obstacle");
            auto* box = _saw->AddComponent<Engine::BoxCollider>();
            box->SetSize({2.4f, 2.0f, 0.6f});
            box->SetTrigger(true);
            _saw->AddComponent<TestSaw>();
        }
        _saw->GetTransform().SetPosition(_road->GetPosition(HazardDistance) + Engine::Vector3(0.0f, 1.0f, 0.0f));
    }

    std::function<Scripted(int)> _plan;
    std::shared_ptr<Game::GameModel> _model;
    std::shared_ptr<Game::RoadService> _road;
    Engine::GameObject* _saw = nullptr;
    std::optional<float> _atGate;
    int _deathIn = 0, _battleIn = 0, _endIn = 0, _hangIn = 0;
    bool _inBattle = false, _revived = false;
};

REFLECT_TYPE(ScriptedArena, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace RunnerTests
