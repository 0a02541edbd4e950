/*
 * Runs one ad service's face of the billboard. Initialize puts the face in its empty state and
 * lets the subclass hook the service; a delivery then calls Activate, which shows the frame and
 * tells the listeners. Enabling the object requests an ad and disabling it cancels requests, so
 * the reset and hide routines steer the service by switching the object.
 */
#include "game/monetization/liveads/LiveAdsViews.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <utility>

namespace Game {

// Leaves the listener id at 0 and ContentLoaded without listeners, so a clone needs its own
// Initialize and cannot remove the source's hook.
LiveAdsBaseView::LiveAdsBaseView(const LiveAdsBaseView& other)
    : Engine::Component(other), _border(other._border), _propellerL(other._propellerL), _propellerR(other._propellerR),
      _showTween(other._showTween), _hideTween(other._hideTween), _placementId(other._placementId) {}

LiveAdsBaseView::~LiveAdsBaseView() { Unhook(); }

// The copied handles still point at the source's parts; without the remap a clone would spin and
// hide pieces of the original.
void LiveAdsBaseView::OnCloned(const Engine::CloneMap& map) {
    _border = map.Remap(_border);
    _propellerL = map.Remap(_propellerL);
    _propellerR = map.Remap(_propellerR);
    _showTween = map.Remap(_showTween);
    _hideTween = map.Remap(_hideTween);
}

void LiveAdsBaseView::Initialize() {
    if (auto* tween = _showTween.Get()) tween->RewindToStart();
    if (auto* border = _border.Get()) border->GetGameObject().SetActive(false);
    OnInitialize();
}

void LiveAdsBaseView::Activate() {
    if (auto* border = _border.Get()) border->GetGameObject().SetActive(true);
    ContentLoaded.Invoke();
}

bool LiveAdsBaseView::IsBorderShown() const {
    auto* border = _border.Get();
    return border && border->GetGameObject().ActiveSelf();
}

void LiveAdsBaseView::MovePropellers(float speed) {
    for (auto* propeller : {_propellerL.Get(), _propellerR.Get()})
        if (propeller) propeller->Rotate(Engine::Vector3(0.0f, 1.0f, 0.0f), speed, Engine::Space::Self);
}

void LiveAdsBaseView::HookDeliveries(bool anyPlacement) {
    // A nonzero id means already hooked, so a second Initialize does not make one delivery call
    // Activate twice.
    if (_deliveredListener != 0) return;
    Engine::Handle<LiveAdsBaseView> self(this);
    _deliveredListener = Service().AdDelivered.Add([self, anyPlacement](const int& placement) {
        LiveAdsBaseView* view = self.Get();
        // For a view with placement 1, a report for 2 is dropped unless anyPlacement is set.
        if (!view || (!anyPlacement && placement != view->_placementId)) return;
        view->Activate();
    });
}

void LiveAdsBaseView::Unhook() {
    if (_deliveredListener == 0) return;
    Service().AdDelivered.Remove(_deliveredListener);
    _deliveredListener = 0;
}

// A shown view asks its service for an ad; a hidden one asks for nothing.
void LiveAdsBaseView::OnEnable() { Service().Request(_placementId); }
void LiveAdsBaseView::OnDisable() { Service().CancelRequests(); }
void LiveAdsBaseView::OnDestroy() { Unhook(); }

Engine::Routine LiveAdsBaseView::ResetRoutine() {
    if (auto* tween = _showTween.Get()) tween->RewindToStart();
    if (auto* border = _border.Get()) border->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
    co_await Engine::NextFrame();
    GetGameObject().SetActive(true);
}

Engine::Routine LiveAdsBaseView::ShowRoutine() {
    if (auto* tween = _showTween.Get()) {
        auto play = tween->AnimationCoroutine();
        co_await std::move(play);
    }
}

Engine::Routine LiveAdsBaseView::HideRoutine() {
    if (auto* tween = _hideTween.Get()) {
        auto play = tween->AnimationCoroutine();
        co_await std::move(play);
    }
    // Comes after the tween, so the object stays active while it plays; without a tween it goes
    // off at once.
    GetGameObject().SetActive(false);
}

} // namespace Game
