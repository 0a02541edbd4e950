#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace Engine {

class Camera;
class GameObject;

// What the pointer did, handed to the handlers. One pointer (the first touch, or the mouse)
// drives the UI; the press fields hold from the press to the release.
struct PointerEventData {
    Vector2 Position{0.0f};      // screen pixels, y up
    Vector2 Delta{0.0f};         // since the last frame
    Vector2 PressPosition{0.0f};
    Handle<GameObject> PointerEnter;   // the object hit now (the raycast target)
    Handle<GameObject> PointerPress;   // the object that took the press (its down or click handler)
    Handle<GameObject> RawPointerPress; // the object hit at the press
    Handle<GameObject> PointerDrag;    // the object that takes the drag
    const Camera* PressEventCamera = nullptr; // the camera of the pressed canvas (null: overlay)
    const Camera* EnterEventCamera = nullptr;
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;
    int ClickCount = 0;
    float ClickTime = 0.0f;

    GameObject* Press() const { return PointerPress.Get(); }
    GameObject* Drag() const { return PointerDrag.Get(); }
};

// Interfaces of the components that want pointer events. The event goes to the first object,
// from the hit object up through its parents, that has a component implementing the interface,
// and there to every such component (enabled, on an active object).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to the object that would take a drag (a scroll view stops coasting).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Focus: the selected object changes on a press (an input field takes the keyboard).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Engine

namespace Engine {

enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// Keyboard input for the selected object (an input field with focus).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

} // namespace Engine
