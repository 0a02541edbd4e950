#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "framework/context/Controller.h"
#include "game/shell/assets/ILoadableAsset.h"
#include "game/shell/services/loading/ILoaderView.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// What a load left missing, so that callers can skip those assets or try again.
struct AssetsLoadReport {
    std::vector<ILoadableAsset*> Failed;
    bool AllLoaded() const { return Failed.empty(); }
};

// Loads assets behind the loader overlay: the overlay shows only when something really has to
// be loaded, the assets load one after another, and the overlay hides after the last. Every
// asset given is loaded through its reference, also one already in memory (which ends at once),
// so each load holds each asset once and the caller's one release per asset balances it.
class AssetsLoadController : public Corvane::Essence::Controller, public IAssetsLoader {
public:
    explicit AssetsLoadController(ILoaderView& loaderView);

    Engine::Routine Load(ILoadableAsset& asset) override;
    Engine::Routine Load(std::vector<ILoadableAsset*> assets) override;
    // The same, filling the report with the assets that are not loaded at the end.
    Engine::Routine Load(std::vector<ILoadableAsset*> assets, std::shared_ptr<AssetsLoadReport> report);

    // At least one of the assets is not loaded.
    static bool IsNotLoaded(const std::vector<ILoadableAsset*>& assets);

private:
    static Engine::Routine LoadAll(ILoaderView* view, Engine::Handle<Engine::Object> viewLife,
                                   std::vector<ILoadableAsset*> assets, std::shared_ptr<AssetsLoadReport> report);

    ILoaderView* _loaderView;
    // Set when the view is a scene component: the overlay is left alone once it is destroyed.
    Engine::Handle<Engine::Object> _loaderViewLife;
};
REFLECT_TYPE(AssetsLoadController, Corvane::Essence::Controller, Game::IAssetsLoader);

} // namespace Game
