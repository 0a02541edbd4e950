#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/shell/services/loading/ILoaderView.h"
#include "game/ui/kit/HidableObject.h"

namespace Game {

// The HUD's loader overlay, shown by the asset loader while something the level needs is still
// loading: a show while it is shown does nothing, a hide plays its hide tween (or hides at once).
class LoaderView : public Engine::Behaviour<LoaderView, HidableObject>, public ILoaderView {
public:
    LoaderView() = default;
    LoaderView(const LoaderView&) = default;

    void PlayShowAnimation() override { HidableObject::PlayShowAnimation(); }
    void PlayHideAnimation() override { HidableObject::PlayHideAnimation(); }
};

} // namespace Game
