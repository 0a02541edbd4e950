/*
 * Turns a pixel rectangle into anchors, which are fractions of the screen, once when the object
 * wakes.
 */
#include "game/ui/kit/SafeArea.h"

#include "engine/app/Application.h"
#include "engine/scene/Screen.h"

namespace Game {
namespace {

// One value shared by the whole process: a test's area stays in force until it is set back to
// nullopt.
std::optional<Engine::UiRect>& TestArea() {
    static std::optional<Engine::UiRect> area;
    return area;
}

} // namespace

Engine::UiRect SafeArea::DeviceSafeArea() {
    if (TestArea()) return *TestArea();
    return {0.0f, 0.0f, static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

void SafeArea::SetDeviceSafeAreaForTests(std::optional<Engine::UiRect> area) { TestArea() = area; }

void SafeArea::Awake() {
    if (Engine::Application::IsEditor()) return;
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    Engine::UiRect area = DeviceSafeArea();
    float width = static_cast<float>(Engine::Screen::Width());
    float height = static_cast<float>(Engine::Screen::Height());
    if (width <= 0.0f || height <= 0.0f) return;
    // On a 1000 by 2000 screen an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    rect->SetAnchors({area.X / width, area.Y / height}, {(area.X + area.Width) / width, (area.Y + area.Height) / height});
}

} // namespace Game
