/*
 * Opens an SDL window with an OpenGL context and translates SDL's event queue into the engine's
 * terms. PumpEvents drains the queue, converts positions to drawable pixels with y up, and hands
 * input to the input system while size and focus go to the current world's state. Text input is
 * switched on or off at the start of each pump, following a flag in the input system. The context
 * is made current on the opening thread, so GL work and buffer swaps belong there.
 */
#include "engine/window/Window.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <unordered_map>

namespace Engine {

namespace {

// The three ranges are mapped by offset, so the engine's letters, digits and function keys must
// stay consecutive and in the same order as SDL's: SDLK_c is 2 past SDLK_a and becomes KeyCode::A
// + 2. Other keys go through the table, and None means the engine has no such key.
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    static const std::unordered_map<SDL_Keycode, KeyCode> map = {
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},          {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},       {SDLK_SPACE, KeyCode::Space},      {SDLK_DELETE, KeyCode::Delete},
        {SDLK_INSERT, KeyCode::Insert},       {SDLK_HOME, KeyCode::Home},        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},       {SDLK_PAGEDOWN, KeyCode::PageDown}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},      {SDLK_LEFT, KeyCode::LeftArrow},   {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RCTRL, KeyCode::RightControl},  {SDLK_LALT, KeyCode::LeftAlt},     {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LGUI, KeyCode::LeftCommand},    {SDLK_RGUI, KeyCode::RightCommand}, {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket}, {SDLK_MINUS, KeyCode::Minus}, {SDLK_EQUALS, KeyCode::Equals},
        {SDLK_COMMA, KeyCode::Comma},         {SDLK_PERIOD, KeyCode::Period},    {SDLK_SLASH, KeyCode::Slash},
        {SDLK_BACKSLASH, KeyCode::Backslash}, {SDLK_SEMICOLON, KeyCode::Semicolon}, {SDLK_QUOTE, KeyCode::Quote},
        {SDLK_BACKQUOTE, KeyCode::BackQuote}, {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    };
    auto it = map.find(key);
    return it == map.end() ? KeyCode::None : it->second;
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no display: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high-DPI allowed, the drawable may have more pixels than the window has points, which
    // is why PumpEvents scales positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(options.Width, 1), std::max(options.Height, 1), flags);
    if (!window->_window) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    // The member records whether vsync was really granted: if the driver refuses the interval,
    // VSync() reports false.
    window->_vsync = options.VSync && SDL_GL_SetSwapInterval(1) == 0;
    // Set explicitly because the driver's default interval is not necessarily 0.
    if (!options.VSync) SDL_GL_SetSwapInterval(0);
    // This also matches the initial false of _textInput. PumpEvents acts only on a difference, so
    // the two must start out equal.
    SDL_StopTextInput(); // on only while a text field asks for it
    return window;
}

// The context goes before the window it was made for. The null checks let this run on a window
// whose opening stopped halfway. GL objects that use the context have to be released earlier.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // At least 1, so a drawable reported as 0 wide does not reach callers as a zero size.
    return std::max(w, 1);
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return std::max(h, 1);
}

bool Window::PumpEvents(InputSystem* input) {
    bool open = true;
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    float drawW = static_cast<float>(DrawableWidth()), drawH = static_cast<float>(DrawableHeight());
    // Window points (y down) to drawable pixels (y up).
    auto toPixels = [&](int x, int y) {
        // With a 540x960 window and a 1080x1920 drawable both scales are 2, so the point (100,
        // 200) becomes (200, 1520). The sizes are read once and serve the whole batch of events.
        float sx = drawW / static_cast<float>(std::max(windowW, 1)), sy = drawH / static_cast<float>(std::max(windowH, 1));
        return Vector2(static_cast<float>(x) * sx, drawH - static_cast<float>(y) * sy);
    };
    // SDL numbers the middle button 2 and the right one 3, while the engine wants right as 1 and
    // middle as 2. Other buttons give -1 and are dropped below.
    auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    // SDL is called only when the wish changes. Without an input system its text state stays as it
    // was.
    if (input && input->TextInputActive != _textInput) {
        _textInput = input->TextInputActive;
        if (_textInput) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Only noted, so the rest of the queue is still delivered. The flag is local: a later pump
        // returns true again unless another quit event arrives, so the caller must act on the
        // first false.
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            // The size is asked from the drawable because the event carries window points, not
            // pixels. Without a current world there is no screen size to update.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && World::TryCurrent())
                Screen::SetSize(DrawableWidth(), DrawableHeight());
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has the focus are not reported here, so the
                // input system is told of the loss even when no world exists.
                if (input) input->QueueFocusLost();
                if (World::TryCurrent()) Application::SetFocused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && World::TryCurrent()) {
                Application::SetFocused(true);
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. Those are skipped here and for buttons,
            // since the finger events below already report them and a tap would otherwise count
            // twice.
            if (input && e.motion.which != SDL_TOUCH_MOUSEID) input->QueueMouseMove(toPixels(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (input && e.button.which != SDL_TOUCH_MOUSEID && button(e.button.button) >= 0)
                input->QueueMouseButton(button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, toPixels(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (input) {
                auto kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                            : e.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                     : InputEvent::Kind::FingerMove;
                // Finger positions come as fractions of the window with y down: (0.5, 0.25) on a
                // 1080x1920 drawable becomes (540, 1440).
                input->QueueFinger(static_cast<long>(e.tfinger.fingerId), kind,
                                   Vector2(e.tfinger.x * drawW, (1.0f - e.tfinger.y) * drawH));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key goes down once. Repeated characters still
            // arrive through the text events.
            if (input && !e.key.repeat) {
                KeyCode key = MapKey(e.key.keysym.sym);
                if (key != KeyCode::None) input->QueueKey(key, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            // Text is taken from here rather than from key events because SDL has already applied
            // layout, Shift and dead keys. It arrives as UTF-8, and only while text input is on.
            if (input) input->QueueText(e.text.text);
            break;
        default: break;
        }
    }
    return open;
}

// With vsync on, this call may wait for the display's refresh.
void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

} // namespace Engine
