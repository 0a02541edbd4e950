#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

class InputSystem;

struct WindowOptions {
    std::string Title = "Critterhold";
    int Width = 540; // portrait phone
    int Height = 960;
    bool Resizable = true;
    bool VSync = true;
    bool Hidden = false; // off-screen work (tests, benchmarks) under a display server
};

// The SDL window with its OpenGL 3.3 core context, current on the thread that opened it.
class Window {
public:
    // Null (and an error line) when there is no display or no 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels (may exceed the window size on high-density screens).
    int DrawableWidth() const;
    int DrawableHeight() const;

    // Moves the platform's events on: input into the input system (when given), the drawable
    // size into the screen size, focus into the application state. False once closing was asked.
    bool PumpEvents(InputSystem* input);
    void SwapBuffers();
    bool VSync() const { return _vsync; }

    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    bool _textInput = false;
};

} // namespace Engine
