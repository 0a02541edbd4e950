#pragma once

#include "framework/animation/tweens/TweenValueBases.h"

#include "engine/ui/RectTransform.h"

// Tweens of a UI rectangle's anchored position and size delta.

namespace Corvane::Animation {

// Anchored position = the eased 2D value.
class TweenAnchoredPosition : public Engine::Behaviour<TweenAnchoredPosition, Base::TweenRectTransformBase> {
protected:
    void UpdateValue(float ratio) override;
};

// Size delta = the eased 2D value.
class TweenSize : public Engine::Behaviour<TweenSize, Base::TweenRectTransformBase> {
protected:
    void UpdateValue(float ratio) override;
};

// Anchored position X = the eased value, Y kept.
class TweenAnchoredPositionX
    : public Engine::Behaviour<TweenAnchoredPositionX, Base::TweenFloatTargetBase<Engine::RectTransform>> {
protected:
    void UpdateValue(float ratio) override;
};

// Anchored position Y = the eased value, X kept.
class TweenAnchoredPositionY
    : public Engine::Behaviour<TweenAnchoredPositionY, Base::TweenFloatTargetBase<Engine::RectTransform>> {
protected:
    void UpdateValue(float ratio) override;
};

// Size delta X = the eased value, Y kept.
class TweenWidth : public Engine::Behaviour<TweenWidth, Base::TweenFloatTargetBase<Engine::RectTransform>> {
protected:
    void UpdateValue(float ratio) override;
};

// Size delta Y = the eased value, X kept. With redraw-parent set, a parent rectangle's layout is marked
// for rebuild, so a row that stacks its children follows the growing height.
class TweenHeight : public Engine::Behaviour<TweenHeight, Base::TweenFloatTargetBase<Engine::RectTransform>> {
public:
    bool RedrawParent() const { return _redrawParent; }
    void SetRedrawParent(bool redrawParent) { _redrawParent = redrawParent; }

protected:
    void UpdateValue(float ratio) override;

private:
    bool _redrawParent = false;
};

} // namespace Corvane::Animation
