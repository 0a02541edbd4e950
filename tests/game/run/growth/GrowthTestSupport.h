#pragma once
// What the growth tests share: a probe that records the growth values and the companion's
// events, and stands in for the monsters controller (an upgrade grows the companion one size,
// a downgrade shrinks it, within the dispatch).
#include "framework/context/Controller.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <vector>

namespace GrowthTest {

class Probe : public Corvane::Essence::Controller {
public:
    explicit Probe(std::shared_ptr<Game::GameModel> model) : _model(std::move(model)) {
        using Game::Events::MonsterEvents;
        AddListener(MonsterEvents::Growth, Corvane::Signals::Callback<const float&>([this](const float& v) { Values.push_back(v); }));
        AddListener(MonsterEvents::Upgrade, Corvane::Signals::Callback<>([this] {
                        ++Upgrades;
                        Resize(+1);
                    }));
        AddListener(MonsterEvents::Downgrade, Corvane::Signals::Callback<>([this] {
                        ++Downgrades;
                        Resize(-1);
                    }));
        AddListener(MonsterEvents::Dying,
                    Corvane::Signals::Callback<const Game::MonsterDataPtr&>([this](const Game::MonsterDataPtr&) { ++Dying; }));
        AddListener(MonsterEvents::CompanionDying, Corvane::Signals::Callback<>([this] { ++CompanionDying; }));
    }

    std::vector<float> Values;
    int Upgrades = 0;
    int Downgrades = 0;
    int Dying = 0;
    int CompanionDying = 0;

private:
    void Resize(int step) {
        if (_model->GoodMonsters.empty()) return;
        const Game::MonsterDataPtr& companion = _model->GoodMonsters.front();
        const int size = static_cast<int>(companion->Size()) + step;
        if (size < 0 || size > 2) return;
        companion->SetSize(static_cast<Game::MonsterSize>(size));
    }

    std::shared_ptr<Game::GameModel> _model;
};

} // namespace GrowthTest
