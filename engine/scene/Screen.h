#pragma once

namespace Engine {

// Size of the screen in pixels, as set by the window (portrait 540x960 without one).
// Cameras without a target project onto it. Per runtime.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

} // namespace Engine
