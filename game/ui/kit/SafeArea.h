#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace Game {

// Fits its rectangle's anchors to the device's safe area when its object first wakes (outside
// the editor). A desktop window has no notch or rounded corners: its safe area is the whole
// window, unless a test sets another.
class SafeArea : public Engine::Behaviour<SafeArea> {
public:
    SafeArea() = default;
    SafeArea(const SafeArea&) = default;

    // The safe area in screen pixels (x, y from the lower left, width, height).
    static Engine::UiRect DeviceSafeArea();
    static void SetDeviceSafeAreaForTests(std::optional<Engine::UiRect> area);

    void Awake() override;
};

} // namespace Game
