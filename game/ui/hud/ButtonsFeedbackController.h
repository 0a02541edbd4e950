#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/ui/kit/SimpleButton.h"

#include <memory>
#include <vector>

namespace Game {

// Every click of a button the scene held when the context bound its list is GameEvents.Click
// (the haptics vibrate on it). Buttons made later (list items) are not heard.
class ButtonsFeedbackController : public Corvane::Essence::Controller {
public:
    explicit ButtonsFeedbackController(std::shared_ptr<std::vector<SimpleButton*>> buttons);
    ~ButtonsFeedbackController() override;

protected:
    void OnDispose() override;

private:
    void OnClicked();
    void Unsubscribe();

    std::vector<Engine::Handle<SimpleButton>> _buttons;
};
REFLECT_TYPE(ButtonsFeedbackController, Corvane::Essence::Controller);

} // namespace Game
