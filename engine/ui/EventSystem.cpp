/*
 * Turns pointer samples into handler calls and passes text and keys to the selected object.
 * Process refreshes the event data and the hit, then runs Press, Move and Release as the button
 * state asks. Press stores the pressed and dragged objects, Move may take the press away in favour
 * of a drag, and Release finishes both and clears them. Handlers can destroy objects, so handles
 * are read again after calls that might have done so.
 */
#include "engine/ui/EventSystem.h"

#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

EventSystem& EventSystem::Current() { return UiSystem::Current().Events(); }

ScratchPool<Component*>& EventSystem::HandlerLists() {
    static ScratchPool<Component*> pool;
    return pool;
}

void EventSystem::Process(const PointerSample& sample) {
    // The first sample has no predecessor, so its delta is zero rather than a jump from the
    // origin.
    _data.Delta = _hasPosition ? sample.Position - _data.Position : Vector2(0.0f);
    _data.Position = sample.Position;
    _hasPosition = true;

    auto lease = UiSystem::Current().HitLists().Take();
    auto& hits = *lease;
    RaycastAll(sample.Position, hits);
    // This points into the leased list, which must stay unchanged until Press or Release has
    // returned.
    const RaycastResult* hit = hits.empty() ? nullptr : &hits.front();
    _overObject = hit ? hit->Object : nullptr;
    _data.PointerEnter = hit ? hit->Object : nullptr;
    _data.EnterEventCamera = hit ? hit->EventCamera : nullptr;

    bool began = sample.Pressed && !_pressed;
    bool ended = !sample.Pressed && _pressed;
    _pressed = sample.Pressed;
    if (began) Press(hit);
    // Also runs in the press frame, where the distance is still zero: a drag starts there only if
    // a handler cleared UseDragThreshold or DragThreshold is 0.
    if (sample.Pressed) Move();
    if (ended) Release(hit);
}

void EventSystem::Press(const RaycastResult* hit) {
    GameObject* target = hit ? hit->Object : nullptr;
    _data.EligibleForClick = true;
    _data.Delta = Vector2(0.0f);
    _data.Dragging = false;
    _data.UseDragThreshold = true;
    _data.PressPosition = _data.Position;
    _data.PressEventCamera = hit ? hit->EventCamera : nullptr;

    // A press elsewhere moves the focus (an input field loses it when the player taps away).
    GameObject* selectable = GetEventHandler<ISelectHandler>(target);
    if (selectable != CurrentSelected()) SetSelectedGameObject(selectable);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(target);
    float now = Time::UnscaledTime();
    // ClickTime is renewed at each press, so presses on one object at 1.0, 1.2 and 1.4 seconds
    // count 1, 2, 3. A press that nothing takes starts again at 1.
    if (pressed && _lastPress.Get() == pressed && now - _data.ClickTime < 0.3f) ++_data.ClickCount;
    else _data.ClickCount = 1;
    _data.ClickTime = now;
    _lastPress = pressed;
    _data.PointerPress = pressed;
    _data.RawPointerPress = target;
    _data.PointerDrag = GetEventHandler<IDragHandler>(target);
    if (GameObject* drag = _data.PointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
}

void EventSystem::Move() {
    GameObject* drag = _data.PointerDrag.Get();
    if (!drag) return;
    if (!_data.Dragging) {
        Vector2 moved = _data.Position - _data.PressPosition;
        // Compares squared lengths to avoid a root: with a threshold of 10, a move of (6, 8) gives
        // 100 and starts the drag.
        if (_data.UseDragThreshold && glm::dot(moved, moved) < DragThreshold * DragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        // Set after the call, so OnBeginDrag still sees Dragging as false.
        _data.Dragging = true;
    }
    // The press belongs to the drag now.
    if (GameObject* press = _data.PointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        _data.EligibleForClick = false;
        _data.PointerPress = nullptr;
        _data.RawPointerPress = nullptr;
    } else if (!press) {
        _data.EligibleForClick = false;
    }
    if ((drag = _data.PointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Release(const RaycastResult* hit) {
    GameObject* target = hit ? hit->Object : nullptr;
    if (GameObject* press = _data.PointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(target);
        // The up handler may have destroyed the pressed object, hence the second read. A release
        // over another click handler gives no click.
        if ((press = _data.PointerPress.Get()) && press == clickHandler && _data.EligibleForClick)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (GameObject* drag = _data.PointerDrag.Get(); drag && _data.Dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    // Cleared last, because the up, click and end drag handlers still read these fields.
    _data.PointerPress = nullptr;
    _data.RawPointerPress = nullptr;
    _data.PointerDrag = nullptr;
    _data.Dragging = false;
    _data.EligibleForClick = false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object) return;
    // Stored before any handler runs, so OnDeselect already sees the new selection.
    _selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // If OnDeselect selected something else, that nested call has sent its own OnSelect and this
    // one is skipped.
    if (object && _selected.Get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessText(std::string_view utf8) {
    if (GameObject* selected = _selected.Get())
        Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::ProcessKey(UiKey key) {
    if (GameObject* selected = _selected.Get())
        Execute<ITextInputHandler>(selected, [&](ITextInputHandler& h) { h.OnKey(key); });
}

} // namespace Engine
