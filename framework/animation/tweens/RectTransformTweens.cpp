/*
 * Applies eased values to a UI rectangle's anchored position or size delta. The two-axis tweens
 * write the whole vector, while the single-axis ones read the current vector, replace one
 * component and write it back.
 */
#include "framework/animation/tweens/RectTransformTweens.h"

#include "engine/ui/LayoutRebuilder.h"

// A missing or destroyed target is an authoring fault; the tweens then apply nothing.

namespace Corvane::Animation {

void TweenAnchoredPosition::UpdateValue(float ratio) {
    if (Engine::RectTransform* rect = _transform.Get()) rect->SetAnchoredPosition(GetValue(ratio));
}

void TweenSize::UpdateValue(float ratio) {
    if (Engine::RectTransform* rect = _transform.Get()) rect->SetSizeDelta(GetValue(ratio));
}

void TweenAnchoredPositionX::UpdateValue(float ratio) {
    if (Engine::RectTransform* rect = _target.Get()) {
        // Read afresh on every update, so that an X tween and a Y tween can drive the same
        // rectangle without undoing each other's axis.
        Engine::Vector2 position = rect->AnchoredPosition();
        position.x = GetValue(ratio);
        rect->SetAnchoredPosition(position);
    }
}

void TweenAnchoredPositionY::UpdateValue(float ratio) {
    if (Engine::RectTransform* rect = _target.Get()) {
        Engine::Vector2 position = rect->AnchoredPosition();
        position.y = GetValue(ratio);
        rect->SetAnchoredPosition(position);
    }
}

void TweenWidth::UpdateValue(float ratio) {
    if (Engine::RectTransform* rect = _target.Get()) {
        Engine::Vector2 size = rect->SizeDelta();
        size.x = GetValue(ratio);
        rect->SetSizeDelta(size);
    }
}

void TweenHeight::UpdateValue(float ratio) {
    Engine::RectTransform* rect = _target.Get();
    if (!rect) return;
    Engine::Vector2 size = rect->SizeDelta();
    size.y = GetValue(ratio);
    rect->SetSizeDelta(size);
    // The mark follows the size write and is repeated on every update while the flag is set. A
    // rectangle without a parent rectangle just changes its own height.
    if (_redrawParent)
        if (Engine::RectTransform* parent = rect->ParentRect()) Engine::LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

} // namespace Corvane::Animation
