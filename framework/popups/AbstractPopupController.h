#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/context/Controller.h"
#include "framework/events/Signal.h"
#include "framework/popups/PopupState.h"

#include <string>

namespace Corvane::Popups {

class PopupsController;

// The base of every popup controller: a controller (a child of the popups manager) that owns
// one view, a scene component. The manager calls Request when the popup is asked for and
// ShowPopup when it reaches the head of the queue; the popup hides itself with HidePopup, at
// once or after its view's hide animation. The three signals carry the popup's name and are
// what the manager turns into PopupsEvents.
class AbstractPopupController : public Essence::Controller {
public:
    PopupState State() const { return _state; }
    // The registered name.
    const std::string& Type() const { return _type; }
    bool IsPopupShown() const { return _state == PopupState::Active; }
    void SetType(std::string type) { _type = std::move(type); }

    // Hides at once: OnHide, the popup closes (routines stopped, view deactivated), OnHidden.
    // Nothing happens when the popup is already closed.
    void HidePopup();
    // OnHide at once, then plays the routine (the view's hide animation) as a routine of this
    // controller, then closes and raises OnHidden. The popup stays on screen (Active) meanwhile.
    // Nothing happens when the popup is already closed.
    void HidePopup(Engine::Routine animationCoroutine);

    // Records a show request: Requested; the data is ignored here.
    virtual void Request(Engine::AnyRef data = nullptr);
    // Holds the queue like a shown popup until it sets Requested again or hides.
    void SetLoadingState() { _state = PopupState::Loading; }
    // Called by the manager when the popup reaches the head of the queue.
    virtual void ShowPopup() = 0;

    Signals::Signal<std::string> OnShow;   // shown
    Signals::Signal<std::string> OnHide;   // starts hiding
    Signals::Signal<std::string> OnHidden; // has hidden

protected:
    explicit AbstractPopupController(Engine::Component& popupView);

    void SetState(PopupState state) { _state = state; }
    // The view, or null once it was destroyed.
    Engine::Component* PopupView() const { return _popupView.Get(); }
    // Called while the popup closes, after its routines were stopped and before its view is
    // deactivated.
    virtual void OnPopupHidden() {}

private:
    friend class PopupsController;
    // Stops this controller's routines (a running hide routine ends after its current step),
    // OnPopupHidden, stops the view's routines, deactivates the view, Closed.
    void HideInternal();
    Engine::Routine HideRoutine(Engine::Routine animationCoroutine);

    Engine::Handle<Engine::Component> _popupView;
    PopupState _state = PopupState::Unknown;
    std::string _type;
};
REFLECT_TYPE(AbstractPopupController, Corvane::Essence::Controller);

} // namespace Corvane::Popups
