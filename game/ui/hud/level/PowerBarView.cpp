/*
 * Passes the power to the fill image and reads it back from there, giving 0 when the image is
 * gone.
 */
#include "game/ui/hud/level/PowerBarView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Game {

void PowerBarView::SetValue(float value) {
    if (Engine::Image* fill = _fill.Get()) fill->SetFillAmount(value);
}

float PowerBarView::Value() const {
    const Engine::Image* fill = _fill.Get();
    return fill ? fill->FillAmount() : 0.0f;
}

bool PowerBarView::IsShown() const { return GetGameObject().ActiveSelf(); }

} // namespace Game
