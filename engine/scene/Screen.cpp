/*
 * Reads the screen size from the current World, or 540x960 without one, and raises stored sides to
 * at least 1 pixel.
 */
#include "engine/scene/Screen.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

int Screen::Width() {
    World* world = World::TryCurrent();
    return world ? world->_screenWidth : 540;
}

int Screen::Height() {
    World* world = World::TryCurrent();
    return world ? world->_screenHeight : 960;
}

void Screen::SetSize(int width, int height) {
    World& world = World::Current();
    world._screenWidth = std::max(1, width);
    world._screenHeight = std::max(1, height);
}

} // namespace Engine
