/*
 * Collects platform events in a queue and, once per Input phase, turns them into the state that
 * game code reads for that frame. Update clears the one-frame flags, applies events in order until
 * Apply refuses one, then builds the public touch list from the tracked touches. A refused event
 * and those behind it stay queued for the next frame, which keeps their order. Between updates the
 * getters return the same state, however much is queued.
 */
#include "engine/input/InputSystem.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

// The registered step captures this, so the destructor must unregister it. The registry pointer is
// kept because another registry may be current by then, and that registry must outlive this
// object.
InputSystem::InputSystem() {
    _registry = &SystemRegistry::Current();
    _stepId = _registry->Register(FramePhase::Input, "Input", [this] { Update(); });
}

InputSystem::~InputSystem() { _registry->Unregister(_stepId); }

InputSystem& InputSystem::Current() { return World::Current().Systems().GetOrAdd<InputSystem>(); }

InputSystem* InputSystem::TryCurrent() {
    World* world = World::TryCurrent();
    return world ? world->Systems().Get<InputSystem>() : nullptr;
}

void InputSystem::Queue(InputEvent event) { _queue.push_back(std::move(event)); }

void InputSystem::QueueMouseButton(int button, bool down, Vector2 position) {
    Queue({down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, position, button, 0, KeyCode::None, {}});
}

// Finger ids must not be negative: -1 marks the mouse touch, and Update counts sources from 0 up
// as real fingers.
void InputSystem::QueueFinger(long finger, InputEvent::Kind kind, Vector2 position) {
    Queue({kind, position, 0, finger, KeyCode::None, {}});
}

void InputSystem::QueueKey(KeyCode key, bool down) {
    Queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, 0, 0, key, {}});
}

void InputSystem::QueueText(std::string utf8) {
    Queue({InputEvent::Kind::Text, {}, 0, 0, KeyCode::None, std::move(utf8)});
}

// Skips touches that ended this frame, though they stay in the list until the next Update. The
// pointer is into _tracked, so adding or erasing a touch may invalidate it.
InputSystem::TrackedTouch* InputSystem::Find(long source) {
    for (auto& t : _tracked)
        if (t.Source == source && !t.EndedNow) return &t;
    return nullptr;
}

// With ids 0 and 2 in use the next is 1. A touch that ended this frame still holds its id, so the
// id is free again from the next frame.
int InputSystem::NextFingerId() const {
    // The smallest id no finger holds, as phones number them.
    for (int id = 0;; ++id)
        if (std::none_of(_tracked.begin(), _tracked.end(), [id](const TrackedTouch& t) { return t.FingerId == id; })) return id;
}

// Applies one event; false when it would undo what already happened this frame (a release of
// a press of this frame): it then waits for the next frame with everything after it.
bool InputSystem::Apply(const InputEvent& e) {
    auto validButton = [](int b) { return b >= 0 && b < 3; };
    auto key = static_cast<size_t>(e.Key);
    constexpr long MouseSource = -1;
    switch (e.Type) {
    case InputEvent::Kind::MouseMove:
        _mouse = e.Position;
        if (auto* t = Find(MouseSource)) t->Position = e.Position;
        return true;
    case InputEvent::Kind::MouseDown:
        // An unknown button counts as applied; returning false would leave the event at the head
        // of the queue and block it for good.
        if (!validButton(e.Button)) return true;
        if (_buttonsUp[static_cast<size_t>(e.Button)]) return false;
        _mouse = e.Position;
        // A second press event for a button already held sets no new down flag.
        if (!_buttons[static_cast<size_t>(e.Button)]) _buttonsDown[static_cast<size_t>(e.Button)] = true;
        _buttons[static_cast<size_t>(e.Button)] = true;
        if (e.Button == 0 && SimulateTouchWithMouse && !Find(MouseSource))
            _tracked.push_back({MouseSource, NextFingerId(), e.Position, e.Position, true});
        return true;
    case InputEvent::Kind::MouseUp: {
        if (!validButton(e.Button)) return true;
        // For a press and release queued together, the first frame applies the press and stops
        // here. The next frame clears the down flag, so the release goes through and sets the up
        // flag.
        if (_buttonsDown[static_cast<size_t>(e.Button)]) return false;
        _mouse = e.Position;
        if (_buttons[static_cast<size_t>(e.Button)]) _buttonsUp[static_cast<size_t>(e.Button)] = true;
        _buttons[static_cast<size_t>(e.Button)] = false;
        // Does not look at SimulateTouchWithMouse, so switching it off during a press cannot leave
        // the mouse touch stuck.
        if (e.Button == 0)
            if (auto* t = Find(MouseSource)) {
                t->Position = e.Position;
                t->EndedNow = true;
            }
        return true;
    }
    case InputEvent::Kind::FingerDown:
        if (Find(e.Finger)) return true;
        for (auto& t : _tracked)
            if (t.Source == e.Finger && t.EndedNow) return false; // lifted and put down within one frame
        _tracked.push_back({e.Finger, NextFingerId(), e.Position, e.Position, true});
        return true;
    case InputEvent::Kind::FingerMove:
        if (auto* t = Find(e.Finger)) t->Position = e.Position;
        return true;
    case InputEvent::Kind::FingerUp:
    case InputEvent::Kind::FingerCancel:
        if (auto* t = Find(e.Finger)) {
            // A tap shorter than a frame is shown as Began now and as Ended or Canceled in the
            // next frame.
            if (t->BeganNow) return false;
            t->Position = e.Position;
            t->EndedNow = true;
            t->Canceled = e.Type == InputEvent::Kind::FingerCancel;
        }
        return true;
    case InputEvent::Kind::KeyDown:
        // Slot 0 is KeyCode::None and is never set, so asking for None gives false.
        if (key == 0 || key >= KeyCount) return true;
        if (_keysUp[key]) return false;
        // Key repeat from the platform sends further presses of a held key; they do not count as
        // new ones.
        if (!_keys[key]) _keysDown[key] = true;
        _keys[key] = true;
        return true;
    case InputEvent::Kind::KeyUp:
        if (key == 0 || key >= KeyCount) return true;
        if (_keysDown[key]) return false;
        if (_keys[key]) _keysUp[key] = true;
        _keys[key] = false;
        return true;
    case InputEvent::Kind::Text:
        // The joined text serves InputString, while the separate pieces keep the boundaries
        // between text events.
        _text += e.Text;
        _textEvents.push_back(e.Text);
        return true;
    case InputEvent::Kind::FocusLost:
        // Everything held is let go and touches are cancelled, in a frame of their own when
        // something was pressed in this one.
        if (std::any_of(_keysDown.begin(), _keysDown.end(), [](bool b) { return b; }) ||
            std::any_of(_buttonsDown.begin(), _buttonsDown.end(), [](bool b) { return b; }) ||
            std::any_of(_tracked.begin(), _tracked.end(), [](const TrackedTouch& t) { return t.BeganNow; }))
            return false;
        for (size_t k = 0; k < KeyCount; ++k) {
            // Keys that were not held get no up flag. A late release arriving after the focus loss
            // finds the key up already and reports nothing more.
            if (_keys[k]) _keysUp[k] = true;
            _keys[k] = false;
        }
        for (size_t b = 0; b < 3; ++b) {
            if (_buttons[b]) _buttonsUp[b] = true;
            _buttons[b] = false;
        }
        for (auto& t : _tracked) {
            // A touch lifted earlier in this frame keeps its Ended phase instead of becoming
            // Canceled.
            if (t.EndedNow) continue;
            t.EndedNow = true;
            t.Canceled = true;
        }
        return true;
    }
    return true;
}

void InputSystem::Update() {
    // Touches that ended last frame are gone; the others start the frame where they were.
    std::erase_if(_tracked, [](const TrackedTouch& t) { return t.EndedNow; });
    for (auto& t : _tracked) {
        t.Previous = t.Position;
        t.BeganNow = false;
    }
    // These must be cleared before the queue is applied, because Apply refuses events on the
    // strength of them. With them clear, the first event of a frame cannot be refused, so a
    // waiting queue moves on by at least one event per frame.
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _keysDown.fill(false);
    _keysUp.fill(false);
    _text.clear();
    _textEvents.clear();

    size_t applied = 0;
    while (applied < _queue.size() && Apply(_queue[applied])) ++applied;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<long>(applied));

    // Real fingers come first when present; the simulated mouse touch only stands in without them.
    _touches.clear();
    // Fingers that ended this frame count too, so the mouse touch stays hidden while their last
    // phase is reported.
    bool anyFinger = std::any_of(_tracked.begin(), _tracked.end(), [](const TrackedTouch& t) { return t.Source >= 0; });
    for (auto& t : _tracked) {
        if (t.Source < 0 && anyFinger) continue;
        Touch touch;
        touch.FingerId = t.FingerId;
        touch.Position = t.Position;
        // Movement in the frame a touch began shows in its position but not in its delta.
        touch.DeltaPosition = t.BeganNow ? Vector2(0.0f) : t.Position - t.Previous;
        // Began and ended cannot both be set, as Apply defers the lift. Ended is tested before
        // movement, so a finger that moved and lifted reports Ended, with its last delta.
        if (t.BeganNow) touch.Phase = TouchPhase::Began;
        else if (t.EndedNow) touch.Phase = t.Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (t.Position != t.Previous) touch.Phase = TouchPhase::Moved;
        else touch.Phase = TouchPhase::Stationary;
        _touches.push_back(touch);
    }
}

bool InputSystem::MouseButton(int button) const { return button >= 0 && button < 3 && _buttons[static_cast<size_t>(button)]; }
bool InputSystem::MouseButtonDown(int button) const {
    return button >= 0 && button < 3 && _buttonsDown[static_cast<size_t>(button)];
}
bool InputSystem::MouseButtonUp(int button) const {
    return button >= 0 && button < 3 && _buttonsUp[static_cast<size_t>(button)];
}
bool InputSystem::Key(KeyCode key) const {
    auto k = static_cast<size_t>(key);
    return k < KeyCount && _keys[k];
}
bool InputSystem::KeyDown(KeyCode key) const {
    auto k = static_cast<size_t>(key);
    return k < KeyCount && _keysDown[k];
}
bool InputSystem::KeyUp(KeyCode key) const {
    auto k = static_cast<size_t>(key);
    return k < KeyCount && _keysUp[k];
}
bool InputSystem::AnyKey() const { return std::any_of(_keys.begin(), _keys.end(), [](bool b) { return b; }); }
bool InputSystem::AnyKeyDown() const { return std::any_of(_keysDown.begin(), _keysDown.end(), [](bool b) { return b; }); }

} // namespace Engine
