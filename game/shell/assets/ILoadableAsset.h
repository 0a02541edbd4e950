#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"

#include <vector>

namespace Game {

// An asset loaded on demand.
class ILoadableAsset {
public:
    virtual ~ILoadableAsset() = default;
    // Loads the asset (ends at once when it is in memory already); each run holds it until one
    // Release gives it back.
    virtual Engine::Routine LoadAsync() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Release() = 0;
};
REFLECT_INTERFACE(ILoadableAsset);

// Loads assets behind the loader overlay; the infrastructure module binds its implementation.
class IAssetsLoader {
public:
    virtual ~IAssetsLoader() = default;
    virtual Engine::Routine Load(ILoadableAsset& asset) = 0;
    virtual Engine::Routine Load(std::vector<ILoadableAsset*> assets) = 0;
};
REFLECT_INTERFACE(IAssetsLoader);

} // namespace Game
