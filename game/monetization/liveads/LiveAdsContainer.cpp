/*
 * Switches between the billboard's views and passes show, hide, reset and propeller calls to the
 * active one. SetActiveView must succeed before those calls have an effect, since _activeIndex
 * starts at -1 and ActiveView then gives null. View logs a bad index as an error, whereas
 * ActiveView returns null silently.
 */
#include "game/monetization/liveads/LiveAdsContainer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <utility>

namespace Game {

// Copies the view handles only: the copy starts with no active view and no ContentLoaded
// listeners.
LiveAdsContainer::LiveAdsContainer(const LiveAdsContainer& other) : Engine::Behaviour<LiveAdsContainer>(other), _views(other._views) {}

void LiveAdsContainer::OnCloned(const Engine::CloneMap& map) {
    // The copied handles still name the source's views until they are remapped to the clone's own.
    for (auto& view : _views) view = map.Remap(view);
}

LiveAdsBaseView* LiveAdsContainer::View(int index) const {
    if (index < 0 || index >= static_cast<int>(_views.size()) || !_views[static_cast<size_t>(index)].Get()) {
        Engine::Log::Error("[LiveAdsContainer] no view at index " + std::to_string(index));
        return nullptr;
    }
    return _views[static_cast<size_t>(index)].Get();
}

LiveAdsBaseView* LiveAdsContainer::ActiveView() const {
    if (_activeIndex < 0 || _activeIndex >= static_cast<int>(_views.size())) return nullptr;
    return _views[static_cast<size_t>(_activeIndex)].Get();
}

bool LiveAdsContainer::Initialize(int index) {
    LiveAdsBaseView* view = View(index);
    if (!view) return false;
    view->Initialize();
    return true;
}

bool LiveAdsContainer::SetActiveView(int index) {
    LiveAdsBaseView* next = View(index);
    if (!next) return false;
    // The old view is detached first, so choosing the current index again leaves it active with
    // one listener, not two.
    if (LiveAdsBaseView* previous = ActiveView()) {
        previous->ContentLoaded.RemoveListener(this, &LiveAdsContainer::Forward);
        previous->GetGameObject().SetActive(false);
    }
    _activeIndex = index;
    next->GetGameObject().SetActive(true);
    next->ContentLoaded.AddListener(this, &LiveAdsContainer::Forward);
    return true;
}

void LiveAdsContainer::MovePropellers(float speed) {
    if (LiveAdsBaseView* view = ActiveView()) view->MovePropellers(speed);
}

void LiveAdsContainer::OnDestroy() {
    if (LiveAdsBaseView* view = ActiveView()) view->ContentLoaded.RemoveListener(this, &LiveAdsContainer::Forward);
    ContentLoaded.Clear();
}

Engine::Routine LiveAdsContainer::ResetRoutine() {
    // The view is looked up once, so a switch during the wait does not redirect this routine.
    if (LiveAdsBaseView* view = ActiveView()) {
        auto reset = view->ResetRoutine();
        co_await std::move(reset);
    }
}

Engine::Routine LiveAdsContainer::ShowRoutine() {
    if (LiveAdsBaseView* view = ActiveView()) {
        auto show = view->ShowRoutine();
        co_await std::move(show);
    }
}

Engine::Routine LiveAdsContainer::HideRoutine() {
    if (LiveAdsBaseView* view = ActiveView()) {
        auto hide = view->HideRoutine();
        co_await std::move(hide);
    }
}

} // namespace Game
