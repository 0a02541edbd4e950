#pragma once

namespace Engine {

// Application state of the current runtime.
//
// Pause and focus come from the platform (the window, or a test): each change is sent to the
// components (OnApplicationPause / OnApplicationFocus). Quit asks the main loop to stop after
// the current frame; the runtime then sends OnApplicationQuit once.
class Application {
public:
    // Development behaviour of the editor: false in the game, set by the --editor switch or a
    // test; never implied by --headless.
    static bool IsEditor();
    static void SetIsEditor(bool isEditor);

    static bool IsPaused();
    static void SetPaused(bool paused);
    static bool IsFocused();
    static void SetFocused(bool focused);

    static void Quit();
    static bool IsQuitRequested();
    // True from the moment OnApplicationQuit is being sent.
    static bool IsQuitting();
    // True when running without a window.
    static bool IsHeadless();
};

} // namespace Engine
