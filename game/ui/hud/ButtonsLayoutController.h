#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/ui/hud/ButtonsLayoutView.h"

#include <memory>
#include <vector>

namespace Game {

// Keeps each row of HUD buttons laid out: a row redraws whenever one of its buttons is enabled
// or disabled, and every row once when the controller tree starts.
class ButtonsLayoutController : public Corvane::Essence::Controller {
public:
    explicit ButtonsLayoutController(std::shared_ptr<std::vector<ButtonsLayoutView*>> views);
    ~ButtonsLayoutController() override;

protected:
    void OnInitialized() override;
    void OnDispose() override;

private:
    void Unsubscribe();

    std::vector<Engine::Handle<ButtonsLayoutView>> _views;
};
REFLECT_TYPE(ButtonsLayoutController, Corvane::Essence::Controller);

} // namespace Game
