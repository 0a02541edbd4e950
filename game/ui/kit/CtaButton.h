#pragma once

#include "game/ui/kit/ICtaButton.h"
#include "game/ui/kit/TextButton.h"

namespace Game {

// A call-to-action button: a label and a video icon left of it while ads are on. With ads off
// the icon hides and the button is label width + 2 x right margin wide.
class CtaButton : public Engine::Behaviour<CtaButton, TextButton>, public ICtaButton {
public:
    CtaButton() = default;
    CtaButton(const CtaButton& other) = default;

    // Set when the view is built (the editor's fields).
    int _iconSpacing = 0;
    Engine::Handle<Engine::Image> _videoIcon;

    bool IsAdsEnabled() const override { return _isAdsEnabled; }
    void SetAdsEnabled(bool isEnabled);
    Corvane::Signals::Signal<>& Clicked() override { return SimpleButton::Clicked(); }
    Corvane::Signals::Signal<>& Showed() override { return SimpleButton::Showed(); }

    void UpdateLayout() override;
    float TextPositionX() const { return _textPositionX; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    bool _isAdsEnabled = true;
    float _textPositionX = 0.0f;
};

// A button that asks for a video without icon or layout.
class SimpleCtaButton : public Engine::Behaviour<SimpleCtaButton, SimpleButton>, public ICtaButton {
public:
    SimpleCtaButton() = default;
    SimpleCtaButton(const SimpleCtaButton& other) = default;

    bool IsAdsEnabled() const override { return _isAdsEnabled; }
    // Stores the flag only.
    void SetAdsEnabled(bool isEnabled) { _isAdsEnabled = isEnabled; }
    Corvane::Signals::Signal<>& Clicked() override { return SimpleButton::Clicked(); }
    Corvane::Signals::Signal<>& Showed() override { return SimpleButton::Showed(); }

private:
    bool _isAdsEnabled = true;
};

} // namespace Game
