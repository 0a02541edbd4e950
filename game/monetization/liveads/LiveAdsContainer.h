#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/monetization/liveads/LiveAdsViews.h"

#include <vector>

namespace Game {

// The billboard: the views of the three services in the order of their modes, one active at a
// time; its ContentLoaded forwards the active view's.
class LiveAdsContainer : public Engine::Behaviour<LiveAdsContainer> {
public:
    std::vector<Engine::Handle<LiveAdsBaseView>> _views;

    Corvane::Signals::Signal<> ContentLoaded;

    LiveAdsContainer() = default;
    LiveAdsContainer(const LiveAdsContainer& other);

    // False (and an error logged) for an index outside the views.
    bool Initialize(int index);
    bool SetActiveView(int index);
    int ActiveIndex() const { return _activeIndex; }
    LiveAdsBaseView* ActiveView() const;
    void MovePropellers(float speed);
    Engine::Routine ResetRoutine();
    Engine::Routine ShowRoutine();
    Engine::Routine HideRoutine();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    LiveAdsBaseView* View(int index) const;
    void Forward() { ContentLoaded.Invoke(); }

    int _activeIndex = -1;
};
REFLECT_TYPE(LiveAdsContainer);

} // namespace Game
