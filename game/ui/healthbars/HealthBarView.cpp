/*
 * Draws a health fraction as two complementary fills and fades both images through their colour's
 * alpha. A part whose handle is empty is skipped.
 */
#include "game/ui/healthbars/HealthBarView.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void HealthBarView::SetWidth(float width) {
    if (Engine::RectTransform* rect = _rectTransform.Get()) {
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
    }
}

void HealthBarView::SetValue(float value, const Engine::Color& color) {
    if (Engine::Image* green = _greenBar.Get()) {
        green->SetColor(color);
        green->SetFillAmount(value);
    }
    // The fills add up to 1: a value of 0.25 leaves red at 0.75.
    if (Engine::Image* red = _redBar.Get()) red->SetFillAmount(1.0f - value);
}

void HealthBarView::SetAlpha(float alpha) {
    for (Engine::Image* bar : {_greenBar.Get(), _redBar.Get()}) {
        if (!bar) continue;
        // Read back first, so a fade changes the alpha and keeps the tint.
        Engine::Color color = bar->GetColor();
        color.a = alpha;
        bar->SetColor(color);
    }
}

void HealthBarView::OnCloned(const Engine::CloneMap& map) {
    _greenBar = map.Remap(_greenBar);
    _redBar = map.Remap(_redBar);
    _rectTransform = map.Remap(_rectTransform);
}

} // namespace Game
