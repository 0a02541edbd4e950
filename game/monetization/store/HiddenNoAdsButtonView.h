#pragma once

#include "game/monetization/store/INoAdsButtonView.h"

namespace Game {

// A no-ads button that is never visible, which is all the real one ever is in this build (for
// scenes without the HUD's button).
class HiddenNoAdsButtonView : public INoAdsButtonView {
public:
    HiddenNoAdsButtonView() = default;

    Corvane::Signals::Signal<>& Clicked() override { return _clicked; }
    bool IsVisible() const override { return false; }
    void Show() override {}
    void Hide() override {}
    void SetIconRotation(float) override {}

private:
    Corvane::Signals::Signal<> _clicked;
};
REFLECT_TYPE(HiddenNoAdsButtonView, Game::INoAdsButtonView);

} // namespace Game
