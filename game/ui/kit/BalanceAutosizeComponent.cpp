/*
 * Fits the width of a bar to its text: Redraw measures the label, and WidthFor turns length and
 * rendered width into the new horizontal size.
 */
#include "game/ui/kit/BalanceAutosizeComponent.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace Game {

float BalanceAutosizeComponent::WidthFor(size_t characters, float renderedWidth) {
    // Three characters take entry 2, which is 197. Eight characters rendered 200 wide get 200 +
    // 130 = 330, and an empty text of width 0 gets the minimum, 190.
    if (characters >= 1 && characters <= PredefinedSizes.size()) return static_cast<float>(PredefinedSizes[characters - 1]);
    return std::max(renderedWidth + static_cast<float>(WhiteSpaceSize), static_cast<float>(MinBarWidth));
}

void BalanceAutosizeComponent::Redraw() {
    Engine::Label* label = _valueText.Get();
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!label || !rect) return;
    // Updated first so that RenderedWidth measures the current text.
    label->ForceMeshUpdate();
    float width = WidthFor(Engine::CountCodepoints(label->Text()), label->RenderedWidth());
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
}

void BalanceAutosizeComponent::OnCloned(const Engine::CloneMap& map) {
    _valueText = map.Remap(_valueText);
    _rectTransform = map.Remap(_rectTransform);
}

} // namespace Game
