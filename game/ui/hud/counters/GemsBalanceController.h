#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/interface/GemsCounterSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/counters/GemsBalanceView.h"

#include <cstdint>
#include <memory>

namespace Game {

// The gems balance plate: shown between runs, hidden while one runs, and counting to the stored
// balance over ChangeDuration (unscaled, quadratic out) when it is updated or gems are spent.
// The count runs in double precision and ends on the model's exact value, so balances past
// 2^24 show right; a count cut short by the next one leaves the value it had shown, from which
// the next one starts.
class GemsBalanceController : public Corvane::Essence::Controller {
public:
    GemsBalanceController(GemsBalanceView& view, std::shared_ptr<GameModel> model,
                          std::shared_ptr<GemsCounterSettings> settings);
    // The value last shown.
    int64_t Balance() const { return _balance; }

    void Show();
    void Hide();
    void SetBalanceAtOnce();
    void CountToBalance();

protected:
    void OnDispose() override;

private:
    void OnGemsDecreased(const GemsDecreasedData&) { CountToBalance(); }
    void ShowValue(int64_t value);
    static Engine::Routine CountRoutine(GemsBalanceController* self, int64_t start, int64_t end);

    Engine::Handle<GemsBalanceView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<GemsCounterSettings> _settings;
    int64_t _balance = 0;
};
REFLECT_TYPE(GemsBalanceController, Corvane::Essence::Controller);

} // namespace Game
