/*
 * Specialises the shared counter for eggs, gems, energy and keys. Each constructor fixes the
 * collectable type and hands view, model and settings to the base, which does the counting. Eggs,
 * energy and keys also keep a shared list of the level's objects and show only if it has entries
 * when the base's reset asks. Eggs alone add a start value, an icon that depends on the mode and a
 * refresh on request.
 */
#include "game/ui/hud/counters/CounterControllers.h"

#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "engine/render/Sprite.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

// The view is kept a second time under its own type, because SetIcon exists on BallsCounterView
// and not on the base view.
BallsCounterController::BallsCounterController(BallsCounterView& view, std::shared_ptr<GameModel> model,
                                               std::shared_ptr<CountersSettings> settings,
                                               std::shared_ptr<std::vector<BallView*>> balls)
    : BaseCounterController(CollectableType::Egg, view, std::move(model), std::move(settings)), _ballsView(&view),
      _balls(std::move(balls)) {
    // After the base's reset, which was registered first.
    AddListener(LevelEvents::Restart, this, &BallsCounterController::OnRestart);
    // For a balance changed in the model by other code: the label is read again, the model is left
    // alone and the icon does not pulse.
    AddListener(GameEvents::UpdateBallsBalance, this, &BallsCounterController::ShowBalance);
}

// Gives the counter its first icon; after that the icon is chosen again at each restart.
void BallsCounterController::OnInitialized() { UpdateIcon(); }

void BallsCounterController::OnRestart() { UpdateIcon(); }

void BallsCounterController::UpdateIcon() {
    BallsCounterView* view = _ballsView.Get();
    if (!view) return;
    // A reference to the chosen setting, so the sprite reference is not copied; the settings
    // object outlives this call.
    const SpriteRef& icon = Model().IsVexlingsMode ? Settings().VexballIconSprite : Settings().EggIconSprite;
    view->SetIcon(icon.Load());
}

void BallsCounterController::ShowBalance() {
    if (BaseCounterView* view = View()) view->SetValue(Model().GetCollectableValue(CollectableType::Egg));
}

// Only the list's emptiness is read, never its elements. The list is shared, so objects added or
// removed later count at the next reset, and the level's objects must be listed before that reset
// runs. A null list hides the counter.
void BallsCounterController::UpdateVisibility() { SetVisible(Model().IsEnabledUI && _balls && !_balls->empty()); }

// Keeps the base's visibility rule, so it needs no list of gems.
GemsCounterController::GemsCounterController(GemsCounterView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<CountersSettings> settings)
    : BaseCounterController(CollectableType::Gem, view, std::move(model), std::move(settings)) {}

EnergyCounterController::EnergyCounterController(EnergyCounterView& view, std::shared_ptr<GameModel> model,
                                                 std::shared_ptr<CountersSettings> settings,
                                                 std::shared_ptr<std::vector<EnergyView*>> energies)
    : BaseCounterController(CollectableType::Energy, view, std::move(model), std::move(settings)),
      _energies(std::move(energies)) {}

// Same rule as for the eggs: interface on, and a list that is present and not empty at the reset.
void EnergyCounterController::UpdateVisibility() {
    SetVisible(Model().IsEnabledUI && _energies && !_energies->empty());
}

KeysCounterController::KeysCounterController(KeysCounterView& view, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<CountersSettings> settings,
                                             std::shared_ptr<std::vector<KeyView*>> keys)
    : BaseCounterController(CollectableType::Key, view, std::move(model), std::move(settings)), _keys(std::move(keys)) {}

// Asked at a reset only, so picking up the last key during a run does not hide the counter.
void KeysCounterController::UpdateVisibility() { SetVisible(Model().IsEnabledUI && _keys && !_keys->empty()); }

} // namespace Game
