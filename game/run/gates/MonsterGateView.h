#pragma once

#include "game/run/gates/ChargeableGateGeneric.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/gameplay/MonsterGatesSettings.h"

namespace Engine {
class BoxCollider;
class Renderer;
} // namespace Engine

namespace Game {

// A gate holding a good monster of the squad-to-be: the monster waiting in it joins the squad
// when enough bullets hit the gate. The box collider on the gate's own object is where the
// monster is looked for at the start of a run.
class MonsterGateView : public Engine::Behaviour<MonsterGateView, ChargeableGateGeneric<MonsterGateLevelData>> {
public:
    int _defaultCapacity = 10;
    GateColor _color = GateColor::Orange;
    Game::MonsterSize _monsterSize = Game::MonsterSize::Small;
    MonsterIndex _monsterIndex = MonsterIndex::First;
    Engine::Handle<Engine::Renderer> _gateRenderer;
    Engine::Handle<Engine::Renderer> _trackRenderer;
    Engine::Handle<Engine::Renderer> _textRenderer;

    MonsterGateView() = default;
    MonsterGateView(const MonsterGateView&) = default;

    GateColor Color() const { return _color; }
    Game::MonsterSize MonsterSize() const { return _monsterSize; }
    // The box collider of the gate's own object (found when it wakes).
    Engine::BoxCollider* Collider() const { return _collider.Get(); }

    void Initialize(GateColor color, Game::MonsterSize size);
    void SetColorPreset(const GateColorPreset& preset);
    void SetDefaultCapacity(int capacity);

    CollectableType ThrowableType() const override { return CollectableType::Egg; }
    void Redraw() override;
    MonsterGateLevelData GetData() override;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::BoxCollider> _collider;
};

} // namespace Game
