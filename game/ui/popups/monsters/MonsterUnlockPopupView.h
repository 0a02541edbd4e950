#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/animation/tweens/Tween.h"
#include "framework/events/Signal.h"

namespace Game {

class CtaButton;
class TextButton;

// The new monster's presentation: its three evolutions in 3D under two turning ray images, the
// call-to-action that makes it owned and, in the paid form, the cancel button.
class MonsterUnlockPopupView : public Engine::Behaviour<MonsterUnlockPopupView> {
public:
    using Tween = Corvane::Animation::Base::Tween;

    // Set when the view is built.
    Engine::Handle<Tween> _animator;
    Engine::Handle<Engine::Transform> _previewContainer;
    Engine::Handle<Engine::Transform> _raysTransformA;
    Engine::Handle<Engine::Transform> _raysTransformB;
    Engine::Handle<CtaButton> _ctaButton;
    Engine::Handle<TextButton> _cancelButton;

    Corvane::Signals::Signal<> CancelClicked;

    MonsterUnlockPopupView() = default;
    MonsterUnlockPopupView(const MonsterUnlockPopupView& other)
        : Behaviour(other), _animator(other._animator), _previewContainer(other._previewContainer),
          _raysTransformA(other._raysTransformA), _raysTransformB(other._raysTransformB), _ctaButton(other._ctaButton),
          _cancelButton(other._cancelButton) {}

    Engine::Transform* PreviewContainer() const { return _previewContainer.Get(); }
    CtaButton* GetCtaButton() const { return _ctaButton.Get(); }
    // Turns ray A by a and ray B by b degrees about their own z axes.
    void AnimateRays(float a, float b);
    // Activates the view and plays its show animation forwards.
    void Show();
    // Ads on: the video icon on the call-to-action and the cancel button shown.
    void SetAdsEnabled(bool isEnabled);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnCancel() { CancelClicked.Invoke(); }
    bool _isWired = false;
};
REFLECT_TYPE(MonsterUnlockPopupView);

} // namespace Game
