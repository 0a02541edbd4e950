#pragma once

#include "engine/reflect/Reflect.h"

namespace Game {

// The HUD's loader overlay as the asset loader drives it: shown while something has to be loaded,
// hidden when all is there. The interface kit's LoaderView implements it.
class ILoaderView {
public:
    virtual ~ILoaderView() = default;
    // Nothing when already shown.
    virtual void PlayShowAnimation() = 0;
    virtual void PlayHideAnimation() = 0;
};
REFLECT_INTERFACE(ILoaderView);

} // namespace Game
