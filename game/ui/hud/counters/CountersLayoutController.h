#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/interface/CountersSettings.h"
#include "game/ui/hud/counters/CountersLayoutView.h"

#include <memory>

namespace Game {

// Slides the run counters in one after another when a run starts and out, last first, when the
// level is completed; at a load or restart the column is hidden at once.
class CountersLayoutController : public Corvane::Essence::Controller {
public:
    CountersLayoutController(CountersLayoutView& view, std::shared_ptr<CountersSettings> settings);

    void Hide();
    void SlideIn();
    void SlideOut();

private:
    static Engine::Routine SlideInRoutine(CountersLayoutController* self, Engine::Handle<CountersLayoutView> view, std::shared_ptr<CountersSettings> settings);
    static Engine::Routine SlideOutRoutine(CountersLayoutController* self, Engine::Handle<CountersLayoutView> view, std::shared_ptr<CountersSettings> settings);

    Engine::Handle<CountersLayoutView> _view;
    std::shared_ptr<CountersSettings> _settings;
};
REFLECT_TYPE(CountersLayoutController, Corvane::Essence::Controller);

} // namespace Game
