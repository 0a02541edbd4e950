#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/animation/tweens/Tween.h"
#include "framework/events/Signal.h"
#include "platform/publisher/igads/ZTIGAds.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

// One in-game ad service's face of the billboard: a frame shown once an ad is in, two
// propellers, show and hide tweens. ContentLoaded fires when its service delivered.
class LiveAdsBaseView : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> _border;
    Engine::Handle<Engine::Transform> _propellerL;
    Engine::Handle<Engine::Transform> _propellerR;
    Engine::Handle<Corvane::Animation::Base::Tween> _showTween;
    Engine::Handle<Corvane::Animation::Base::Tween> _hideTween;
    // The placement this view shows (the id the service reports with).
    int _placementId = 1;

    Corvane::Signals::Signal<> ContentLoaded;

    // Rewinds the show tween, hides the frame, then hooks the service.
    void Initialize();
    // An ad is in: the frame shows and ContentLoaded fires.
    void Activate();
    void MovePropellers(float speed);
    Engine::Routine ResetRoutine();
    Engine::Routine ShowRoutine();
    Engine::Routine HideRoutine();

    virtual Zentrio::IGAdsSdk Sdk() const = 0;
    bool IsBorderShown() const;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    LiveAdsBaseView() = default;
    LiveAdsBaseView(const LiveAdsBaseView& other);
    ~LiveAdsBaseView() override;

    // Hooks the service's delivery.
    virtual void OnInitialize() = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Zentrio::InGameAdService& Service() const { return Zentrio::ZTIGAds::Service(Sdk()); }
    void HookDeliveries(bool anyPlacement);

private:
    void Unhook();
    int _deliveredListener = 0;
};
REFLECT_TYPE(LiveAdsBaseView, Engine::Component);

// The first service: its global delivered event, for any unit.
class LiveAdsSdkAView : public Engine::Behaviour<LiveAdsSdkAView, LiveAdsBaseView> {
public:
    Zentrio::IGAdsSdk Sdk() const override { return Zentrio::IGAdsSdk::SdkA; }

protected:
    void OnInitialize() override { HookDeliveries(true); }
};
REFLECT_TYPE(LiveAdsSdkAView, Game::LiveAdsBaseView);

// The second service: the playback of its animated-texture placement has started.
class LiveAdsSdkBView : public Engine::Behaviour<LiveAdsSdkBView, LiveAdsBaseView> {
public:
    Zentrio::IGAdsSdk Sdk() const override { return Zentrio::IGAdsSdk::SdkB; }

protected:
    void OnInitialize() override { HookDeliveries(false); }
};
REFLECT_TYPE(LiveAdsSdkBView, Game::LiveAdsBaseView);

// The third service: the content of its placement has loaded.
class LiveAdsSdkCView : public Engine::Behaviour<LiveAdsSdkCView, LiveAdsBaseView> {
public:
    Zentrio::IGAdsSdk Sdk() const override { return Zentrio::IGAdsSdk::SdkC; }

protected:
    void OnInitialize() override { HookDeliveries(false); }
};
REFLECT_TYPE(LiveAdsSdkCView, Game::LiveAdsBaseView);

} // namespace Game
