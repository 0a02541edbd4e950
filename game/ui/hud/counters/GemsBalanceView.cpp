/*
 * Draws the balance and refits the plate, working only when the number differs from the last one
 * set. Each linked part is optional: a missing label, autosize component or icon is passed over.
 */
#include "game/ui/hud/counters/GemsBalanceView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/formatters/LongFormatter.h"
#include "game/ui/kit/BalanceAutosizeComponent.h"

#include <string>

namespace Game {

Engine::Vector3 GemsBalanceView::IconPosition() const {
    const Engine::RectTransform* icon = _iconTransform.Get();
    return icon ? icon->GetTransform().Position() : GetTransform().Position();
}

void GemsBalanceView::SetValue(int64_t value, const Corvane::Formatters::LongFormatter* formatter) {
    // The initial -1 lets a first balance of 0 through. A new formatter alone does not redraw the
    // same value.
    if (value == _value) return;
    if (Engine::Label* label = _valueText.Get()) {
        label->SetText(formatter ? formatter->Format(value) : std::to_string(value));
        // The mesh is brought up to date before the autosize step below, which follows the new
        // text.
        label->ForceMeshUpdate();
    }
    if (BalanceAutosizeComponent* autosize = _autosizeComponent.Get()) autosize->Redraw();
    _value = value;
}

void GemsBalanceView::SetIconScale(float scale) {
    if (Engine::RectTransform* icon = _iconTransform.Get()) icon->GetTransform().SetLocalScale(Engine::Vector3(scale));
}

void GemsBalanceView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    // The copied handles still refer to the original's parts until they are remapped to the
    // clone's.
    _valueText = map.Remap(_valueText);
    _autosizeComponent = map.Remap(_autosizeComponent);
    _iconTransform = map.Remap(_iconTransform);
}

} // namespace Game
