#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {
class Label;
}

namespace Game {

class CanvasView;

// Logs, once, where the HUD stands on the screen when a loaded level first shows its buttons:
// "[Hud] button <name> x0 y0 x1 y1" for every button on the screen and "[Hud] label <id> x0 y0
// x1 y1 missing <n>" for every label (its text box in screen pixels from the lower left, and
// the characters no font has). The screenshot checks read these lines.
class HudReport : public Engine::Behaviour<HudReport> {
public:
    Engine::Handle<CanvasView> _canvas;

    HudReport() = default;
    HudReport(const HudReport&) = default;

    bool IsReported() const { return _isReported; }
    // The label's text box in screen pixels (x0, y0, x1, y1), as it is laid out now.
    static std::vector<float> TextBox(Engine::Label& label);

    void Update() override;

private:
    void Report();

    bool _isReported = false;
};

} // namespace Game
