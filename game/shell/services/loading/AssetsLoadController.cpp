/*
 * Loads a list of assets as one routine: null entries are dropped, the overlay is shown if
 * something is missing, each asset is awaited in turn, and what is still not loaded is reported.
 * The Load overloads only pass their arguments to LoadAll. LoadAll is static and takes what it
 * needs by value, so the running routine does not use the controller object.
 */
#include "game/shell/services/loading/AssetsLoadController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Game {

namespace {

// The overlay, unless it was a scene component that has been destroyed.
ILoaderView* LiveView(ILoaderView* view, const Engine::Handle<Engine::Object>& life) {
    if (life.IsAssigned() && !life.IsAlive()) return nullptr;
    return view;
}

} // namespace

// For a view that is not an Engine::Object the cast gives null. The handle then counts as
// unassigned and LiveView returns the view unchecked, so its owner must keep it alive during
// loads.
AssetsLoadController::AssetsLoadController(ILoaderView& loaderView)
    : _loaderView(&loaderView), _loaderViewLife(dynamic_cast<Engine::Object*>(&loaderView)) {}

bool AssetsLoadController::IsNotLoaded(const std::vector<ILoadableAsset*>& assets) {
    return std::any_of(assets.begin(), assets.end(), [](const ILoadableAsset* asset) { return asset && !asset->IsLoaded(); });
}

Engine::Routine AssetsLoadController::Load(ILoadableAsset& asset) {
    return LoadAll(_loaderView, _loaderViewLife, {&asset}, nullptr);
}

Engine::Routine AssetsLoadController::Load(std::vector<ILoadableAsset*> assets) {
    return LoadAll(_loaderView, _loaderViewLife, std::move(assets), nullptr);
}

Engine::Routine AssetsLoadController::Load(std::vector<ILoadableAsset*> assets, std::shared_ptr<AssetsLoadReport> report) {
    return LoadAll(_loaderView, _loaderViewLife, std::move(assets), std::move(report));
}

Engine::Routine AssetsLoadController::LoadAll(ILoaderView* view, Engine::Handle<Engine::Object> viewLife,
                                              std::vector<ILoadableAsset*> assets, std::shared_ptr<AssetsLoadReport> report) {
    std::erase(assets, nullptr);
    // Decided once, before loading: asking again at the end would find the assets loaded and leave
    // the overlay showing.
    const bool showOverlay = IsNotLoaded(assets);
    if (showOverlay) {
        if (ILoaderView* live = LiveView(view, viewLife)) live->PlayShowAnimation();
    }
    // One after another, never two at once; assets in memory end at once and are held too.
    for (ILoadableAsset* asset : assets) {
        Engine::Routine load = asset->LoadAsync(); // named: no temporary inside co_await (g++ 12)
        co_await std::move(load);
    }
    if (showOverlay) {
        // Checked again because the view may have been destroyed while the loads were awaited.
        if (ILoaderView* live = LiveView(view, viewLife)) live->PlayHideAnimation();
    }
    // A failed load does not stop the loop above; it is recognised only here, by the asset still
    // not being loaded.
    std::vector<ILoadableAsset*> failed;
    for (ILoadableAsset* asset : assets)
        if (!asset->IsLoaded()) failed.push_back(asset);
    if (!failed.empty()) {
        Engine::Log::Warning("[AssetsLoadController] " + std::to_string(failed.size()) + " of " +
                             std::to_string(assets.size()) + " assets could not be loaded.");
    }
    if (report) report->Failed = std::move(failed);
}

} // namespace Game
