#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"
#include "engine/scene/SystemRegistry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A platform event, queued by the window (or by a test, or a scripted finger) and applied in
// the next Input phase. Positions in pixels from the lower-left corner of the screen.
struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp, Text, FocusLost };
    Kind Type = Kind::MouseMove;
    Vector2 Position{0.0f};
    int Button = 0;   // mouse button 0 left, 1 right, 2 middle
    long Finger = 0;  // the platform's finger id
    KeyCode Key = KeyCode::None;
    std::string Text; // UTF-8, for Text
};

// The input state of a runtime, rebuilt in every Input phase from the queued events: the mouse,
// the touches (real fingers, or the left mouse button as the first touch when no finger is
// down), the keys, and the text typed. A press and its release queued for the same frame are
// spread over two frames, so both a "down" and an "up" are seen.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The current runtime's input system, created (and its step registered) on first use.
    static InputSystem& Current();
    static InputSystem* TryCurrent();

    void Queue(InputEvent event);
    void QueueMouseMove(Vector2 position) { Queue({InputEvent::Kind::MouseMove, position, 0, 0, KeyCode::None, {}}); }
    void QueueMouseButton(int button, bool down, Vector2 position);
    void QueueFinger(long finger, InputEvent::Kind kind, Vector2 position);
    void QueueKey(KeyCode key, bool down);
    void QueueText(std::string utf8);
    void QueueFocusLost() { Queue({InputEvent::Kind::FocusLost, {}, 0, 0, KeyCode::None, {}}); }
    size_t PendingEvents() const { return _queue.size(); }

    // The Input phase step.
    void Update();

    // The left mouse button acts as the first touch (desktop play); on by default.
    bool SimulateTouchWithMouse = true;
    // Asked for by a text field: the window then delivers text events.
    bool TextInputActive = false;

    const std::vector<Touch>& Touches() const { return _touches; }
    Vector2 MousePosition() const { return _mouse; }
    bool MouseButton(int button) const;
    bool MouseButtonDown(int button) const;
    bool MouseButtonUp(int button) const;
    bool Key(KeyCode key) const;
    bool KeyDown(KeyCode key) const;
    bool KeyUp(KeyCode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    const std::string& InputString() const { return _text; }
    const std::vector<std::string>& TextEvents() const { return _textEvents; }

private:
    struct TrackedTouch {
        long Source;       // platform finger id, or -1 for the mouse
        int FingerId;
        Vector2 Position, Previous;
        bool BeganNow = false, EndedNow = false, Canceled = false;
    };
    bool Apply(const InputEvent& e);
    TrackedTouch* Find(long source);
    int NextFingerId() const;

    std::vector<InputEvent> _queue;
    std::vector<TrackedTouch> _tracked;
    std::vector<Touch> _touches;
    Vector2 _mouse{0.0f};
    std::array<bool, 3> _buttons{}, _buttonsDown{}, _buttonsUp{};
    static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
    std::array<bool, KeyCount> _keys{}, _keysDown{}, _keysUp{};
    std::string _text;
    std::vector<std::string> _textEvents;
    SystemRegistry* _registry = nullptr;
    int _stepId = 0;
};

} // namespace Engine
