/*
 * Gives game code static access to the input state of the current runtime. The getters look the
 * system up on each call and fall back to a neutral value when there is none, so they never create
 * it. SetTextInputActive is the exception: it goes through Current, which adds the system if
 * needed. The file also holds the printable names of keys and touch phases.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace Engine {

namespace {
// Indexed by the KeyCode value, so the order must match the enum exactly. The assertion below
// compares the counts alone: two swapped names would still compile.
const char* const keyNames[] = {
    "None", "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
    "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "LeftCommand", "RightCommand",
    "LeftBracket", "RightBracket", "Minus", "Equals", "Comma", "Period", "Slash", "Backslash", "Semicolon", "Quote",
    "BackQuote", "KeypadEnter", "KeypadPlus", "KeypadMinus"};
static_assert(sizeof(keyNames) / sizeof(keyNames[0]) == static_cast<size_t>(KeyCode::Count));
} // namespace

const char* ToString(KeyCode key) {
    // A negative value becomes a huge size_t here, so one comparison rejects both ends of the
    // range.
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? keyNames[i] : "Unknown";
}

const char* ToString(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "Unknown";
}

int Input::TouchCount() {
    auto* s = InputSystem::TryCurrent();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    auto* s = InputSystem::TryCurrent();
    // The default touch has phase Began, so a caller must check the index against TouchCount
    // rather than judge by the phase.
    if (!s || index < 0 || static_cast<size_t>(index) >= s->Touches().size()) return {};
    return s->Touches()[static_cast<size_t>(index)];
}

Vector3 Input::MousePosition() {
    auto* s = InputSystem::TryCurrent();
    return s ? Vector3(s->MousePosition(), 0.0f) : Vector3(0.0f);
}

bool Input::GetMouseButton(int button) {
    auto* s = InputSystem::TryCurrent();
    return s && s->MouseButton(button);
}
// True just for the frame in which the press was applied, whereas GetMouseButton stays true while
// the button is held.
bool Input::GetMouseButtonDown(int button) {
    auto* s = InputSystem::TryCurrent();
    return s && s->MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = InputSystem::TryCurrent();
    return s && s->MouseButtonUp(button);
}
bool Input::GetKey(KeyCode key) {
    auto* s = InputSystem::TryCurrent();
    return s && s->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    auto* s = InputSystem::TryCurrent();
    return s && s->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* s = InputSystem::TryCurrent();
    return s && s->KeyUp(key);
}
bool Input::AnyKey() {
    auto* s = InputSystem::TryCurrent();
    return s && s->AnyKey();
}
bool Input::AnyKeyDown() {
    auto* s = InputSystem::TryCurrent();
    return s && s->AnyKeyDown();
}
std::string Input::InputString() {
    auto* s = InputSystem::TryCurrent();
    return s ? s->InputString() : std::string();
}
// The flag stays as set until the next call; the per-frame update does not reset it.
void Input::SetTextInputActive(bool active) { InputSystem::Current().TextInputActive = active; }

} // namespace Engine
