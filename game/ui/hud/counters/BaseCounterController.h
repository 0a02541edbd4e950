#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/data/CollectableRecords.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/settings/interface/CountersSettings.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/counters/CounterViews.h"

#include <memory>

namespace Game {

// One run counter: the model's count of a pickup kind in the level being played, shown on its
// view. Reset at every load and restart, one up per pickup received and one down per pickup
// thrown, and counted up over ClaimDuration when an amount is claimed (the model holds the new
// count at once). Whether the counter shows is decided at the reset only.
class BaseCounterController : public Corvane::Essence::Controller {
public:
    BaseCounterController(CollectableType type, BaseCounterView& view, std::shared_ptr<GameModel> model,
                          std::shared_ptr<CountersSettings> settings);

    CollectableType Type() const { return _type; }

protected:
    // Shows the counter while the interface is on.
    virtual void UpdateVisibility();
    // The count a run starts with (0; the eggs counter starts with the player's egg level).
    virtual int StartValue() const { return 0; }
    virtual void Reset();

    BaseCounterView* View() const { return _view.Get(); }
    GameModel& Model() const { return *_model; }
    const CountersSettings& Settings() const { return *_settings; }
    void SetVisible(bool visible);

private:
    void OnReceived(const CollectableType& type);
    void OnThrown(const CollectableType& type);
    void OnClaim(const CollectableClaimData& data);
    void ChangeByOne(int delta);
    void PulseIcon();

    static Engine::Routine ClaimRoutine(Engine::Handle<BaseCounterView> view, BaseCounterController* self, int start,
                                        int end);

    CollectableType _type;
    Engine::Handle<BaseCounterView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<CountersSettings> _settings;
};
REFLECT_TYPE(BaseCounterController, Corvane::Essence::Controller);

} // namespace Game
