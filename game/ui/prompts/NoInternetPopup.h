#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "framework/popups/BasePopupController.h"
#include "game/ui/kit/HidableObject.h"

namespace Game {

class SimpleButton;

// The block shown while the phone has no network: one retry button.
class NoInternetPopupView : public Engine::Behaviour<NoInternetPopupView, HidableObject> {
public:
    NoInternetPopupView() = default;
    NoInternetPopupView(const NoInternetPopupView& other) : Behaviour(other), _retryButton(other._retryButton) {}

    Engine::Handle<SimpleButton> _retryButton;

    Corvane::Signals::Signal<> RetryClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnRetry() { RetryClicked.Invoke(); }
    bool _isWired = false;
};

// "NoInternet": a retry hides it once the network is back; offline it stays.
class NoInternetPopupController : public Corvane::Popups::BasePopupController<> {
public:
    explicit NoInternetPopupController(NoInternetPopupView& view);
    ~NoInternetPopupController() override;

protected:
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void OnRetry();
    void Unsubscribe();

    Engine::Handle<NoInternetPopupView> _view;
};
REFLECT_TYPE(NoInternetPopupController, Corvane::Popups::BasePopupController<>);

} // namespace Game
