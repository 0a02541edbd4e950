#pragma once

#include "engine/scene/Object.h"
#include "game/monetization/store/INoAdsButtonView.h"
#include "game/ui/hud/HudButtonView.h"

namespace Game {

// The HUD's no-ads button as the store's controller sees it. Without one in the scene it is a
// button that is never visible, which is all the real one ever is in this build.
class HudNoAdsButtonView : public INoAdsButtonView {
public:
    explicit HudNoAdsButtonView(NoAdsButtonView* view) : _view(view) {}

    Corvane::Signals::Signal<>& Clicked() override {
        NoAdsButtonView* view = _view.Get();
        return view ? view->Clicked : _clicked;
    }
    bool IsVisible() const override {
        const NoAdsButtonView* view = _view.Get();
        return view && view->IsVisible;
    }
    void Show() override {
        if (NoAdsButtonView* view = _view.Get()) view->SetVisibility(true);
    }
    void Hide() override {
        if (NoAdsButtonView* view = _view.Get()) view->SetVisibility(false);
    }
    void SetIconRotation(float degrees) override {
        if (NoAdsButtonView* view = _view.Get()) view->SetIconRotation(degrees);
    }

private:
    Engine::Handle<NoAdsButtonView> _view;
    Corvane::Signals::Signal<> _clicked;
};
REFLECT_TYPE(HudNoAdsButtonView, Game::INoAdsButtonView);

} // namespace Game
