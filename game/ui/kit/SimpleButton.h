#pragma once

#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/Signal.h"

#include <memory>

namespace Engine {
class Image;
}

namespace Game {

// The kit's button: Pressed on pointer down, Clicked on pointer up (not after a drag), Showed
// each time it is enabled; the background shows the active, selected or disabled sprite, and
// the button zooms while held.
//
// It initialises once, at its start (so fields set right after the component is added count) or
// at the first state change before it, whichever comes first; an enabled state set before then
// is kept and its sprite shown.
class SimpleButton : public Engine::Behaviour<SimpleButton>, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    SimpleButton() = default;
    // A copy takes the authored fields; its run-time state starts afresh (not initialised, not
    // pressed, no zoom of the original's).
    SimpleButton(const SimpleButton& other)
        : Behaviour(other), IsInteractable(other.IsInteractable), _enableStates(other._enableStates),
          _background(other._background), _activeSprite(other._activeSprite), _selectedSprite(other._selectedSprite),
          _disabledSprite(other._disabledSprite), _enableAnimation(other._enableAnimation), _zoomDuration(other._zoomDuration),
          _zoomScale(other._zoomScale) {}

    // A controller's switch: a button that is not interactable ignores presses.
    bool IsInteractable = true;

    // Set when the view is built (the editor's fields).
    bool _enableStates = false;
    Engine::Handle<Engine::Image> _background;
    std::shared_ptr<Engine::Sprite> _activeSprite;
    std::shared_ptr<Engine::Sprite> _selectedSprite;
    std::shared_ptr<Engine::Sprite> _disabledSprite;
    bool _enableAnimation = true;
    float _zoomDuration = 0.1f;
    float _zoomScale = 0.9f;

    Corvane::Signals::Signal<>& Pressed() { return _pressed; }
    virtual Corvane::Signals::Signal<>& Clicked() { return _clicked; }
    virtual Corvane::Signals::Signal<>& Showed() { return _showed; }

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool value);
    bool IsSelected() const { return _isSelected; }
    void SetSelected(bool value);
    bool IsPressed() const { return _isPressed; }
    bool IsInitialized() const { return _isInitialized; }

    void Initialize();
    virtual void UpdateState();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    // Runs each time the component is enabled: fires Showed.
    virtual void OnEnableHook();

private:
    Engine::Routine PressZoomRoutine();
    void SetUniformScale(float scale);

    Corvane::Signals::Signal<> _pressed;
    Corvane::Signals::Signal<> _clicked;
    Corvane::Signals::Signal<> _showed;
    bool _isInitialized = false;
    bool _isEnabled = true; // as after the initialisation, so a button made this frame already takes presses
    bool _isSelected = false;
    bool _isPressed = false;
    Engine::RoutineHandle _zoom;
};

} // namespace Game
