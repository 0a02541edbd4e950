#pragma once

#include "engine/reflect/Reflect.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/ui/hud/counters/BaseCounterController.h"

#include <memory>
#include <vector>

namespace Game {

// The eggs counter: a run starts with the player's egg level; it shows only on levels that hold
// eggs, and its icon follows the special monster mode.
class BallsCounterController : public BaseCounterController {
public:
    BallsCounterController(BallsCounterView& view, std::shared_ptr<GameModel> model,
                           std::shared_ptr<CountersSettings> settings, std::shared_ptr<std::vector<BallView*>> balls);

protected:
    void OnInitialized() override;
    void UpdateVisibility() override;
    int StartValue() const override { return Model().BallLevel; }

private:
    void UpdateIcon();
    void OnRestart();
    void ShowBalance();

    Engine::Handle<BallsCounterView> _ballsView;
    std::shared_ptr<std::vector<BallView*>> _balls;
};
REFLECT_TYPE(BallsCounterController, Game::BaseCounterController);

// The gems collected in this run (the win reward counts them); shown whenever the interface is.
class GemsCounterController : public BaseCounterController {
public:
    GemsCounterController(GemsCounterView& view, std::shared_ptr<GameModel> model,
                          std::shared_ptr<CountersSettings> settings);
};
REFLECT_TYPE(GemsCounterController, Game::BaseCounterController);

// Energy of this run; shown only on levels that hold energy.
class EnergyCounterController : public BaseCounterController {
public:
    EnergyCounterController(EnergyCounterView& view, std::shared_ptr<GameModel> model,
                            std::shared_ptr<CountersSettings> settings, std::shared_ptr<std::vector<EnergyView*>> energies);

protected:
    void UpdateVisibility() override;

private:
    std::shared_ptr<std::vector<EnergyView*>> _energies;
};
REFLECT_TYPE(EnergyCounterController, Game::BaseCounterController);

// Keys of this run; shown only on levels that hold keys (a key claimed later does not show it).
class KeysCounterController : public BaseCounterController {
public:
    KeysCounterController(KeysCounterView& view, std::shared_ptr<GameModel> model,
                          std::shared_ptr<CountersSettings> settings, std::shared_ptr<std::vector<KeyView*>> keys);

protected:
    void UpdateVisibility() override;

private:
    std::shared_ptr<std::vector<KeyView*>> _keys;
};
REFLECT_TYPE(KeysCounterController, Game::BaseCounterController);

} // namespace Game
