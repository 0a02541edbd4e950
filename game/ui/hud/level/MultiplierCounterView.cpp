/*
 * Shows a multiplier as text, scales the whole view for the pulse and turns the rays. The angle of
 * the rays is kept in the view and written out as a full rotation each time, not read back from
 * the transform.
 */
#include "game/ui/hud/level/MultiplierCounterView.h"

#include "engine/math/Rotation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/utils/MultiplierTextUtil.h"

#include <cmath>

namespace Game {

void MultiplierCounterView::SetMultiplier(float multiplier) {
    if (Engine::Label* label = _multiplierText.Get()) label->SetText(MultiplierTextUtil::ToMultiplierString(multiplier));
}

const std::string& MultiplierCounterView::Text() const {
    // Static because the method returns a reference, which must outlive the call when there is no
    // label.
    static const std::string none;
    const Engine::Label* label = _multiplierText.Get();
    return label ? label->Text() : none;
}

void MultiplierCounterView::SetScale(float scale) { GetTransform().SetLocalScale(Engine::Vector3(scale)); }

void MultiplierCounterView::RotateRays(float degrees) {
    Engine::RectTransform* rays = _raysTransform.Get();
    if (!rays) return;
    // Wrapping keeps the angle small over a long run: 350 plus 20 gives 370, stored as 10. A
    // negative turn keeps its sign, so -370 becomes -10.
    _raysAngle = std::fmod(_raysAngle + degrees, 360.0f);
    rays->GetTransform().SetLocalRotation(Engine::Rotation::Euler(0.0f, 0.0f, _raysAngle));
}

void MultiplierCounterView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    _multiplierText = map.Remap(_multiplierText);
    _raysTransform = map.Remap(_raysTransform);
}

} // namespace Game
