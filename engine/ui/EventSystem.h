#pragma once

#include "engine/core/ScratchPool.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTree.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The pointer as the input layer sees it in one frame.
struct PointerSample {
    bool Pressed = false;
    Vector2 Position{0.0f}; // screen pixels, y up
};

// Turns the pointer into UI events, once per frame (the UI system's input step):
//   press    - down to the first object up the hit's parents with a down handler (or, failing
//              that, a click handler), which becomes the pressed object; the object that would
//              take a drag is told a drag may start;
//   move     - once the pointer is DragThreshold pixels from the press, begin drag, then drag
//              every frame; a pressed object other than the dragged one gets its up at once and
//              no click (a button in a scroll list does not click when the list is dragged);
//   release  - up to the pressed object; click when the pointer is released over the pressed
//              object and no drag took it; end drag.
// Hits are the raycast targets of the canvases (RaycastAll); the top one takes the event.
class EventSystem {
public:
    // Pixels the pointer travels before a drag begins.
    float DragThreshold = 10.0f;

    static EventSystem& Current();

    void Process(const PointerSample& sample);
    // Keyboard input for the selected object.
    void ProcessText(std::string_view utf8);
    void ProcessKey(UiKey key);

    GameObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);
    // True when the pointer was over a raycast target at the last processed frame.
    bool IsPointerOverGameObject() const { return _overObject.IsAlive(); }
    const PointerEventData& Pointer() const { return _data; }
    bool IsPressed() const { return _pressed; }

    // The first object from `object` up through its parents with a live component implementing T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent())
            if (HasHandler<T>(*o)) return o;
        return nullptr;
    }
    template <class T>
    static bool HasHandler(const GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        bool found = false;
        object.ForEachComponent<Component>([&](Component& c) {
            if (!found && c.IsEnabled() && GameObject::As<T>(c)) found = true;
        });
        return found;
    }
    // Calls f(handler) for every handler of T on the object; false when it has none.
    template <class T, class F>
    static bool Execute(GameObject* object, F&& f) {
        if (!object || !HasHandler<T>(*object)) return false;
        // A snapshot: handlers may add or remove components.
        auto components = HandlerLists().Take();
        object->ForEachComponent<Component>([&](Component& c) { components->push_back(&c); });
        for (Component* c : *components) {
            if (c->IsDestroyed() || !c->IsEnabled()) continue;
            if (auto* handler = GameObject::As<T>(*c)) Detail::InvokeHook(*c, "UI event", [&] { f(*handler); });
        }
        return true;
    }
    // Execute on GetEventHandler<T>(object); returns the object that handled it, or null.
    template <class T, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& f) {
        GameObject* target = GetEventHandler<T>(object);
        if (target) Execute<T>(target, f);
        return target;
    }

private:
    static ScratchPool<Component*>& HandlerLists();
    void Press(const RaycastResult* hit);
    void Move();
    void Release(const RaycastResult* hit);

    PointerEventData _data;
    Handle<GameObject> _selected;
    Handle<GameObject> _overObject;
    Handle<GameObject> _lastPress;
    bool _pressed = false;
    bool _hasPosition = false;
};

} // namespace Engine
