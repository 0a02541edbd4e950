#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/services/loading/ILoaderView.h"

namespace Game {

// The loader overlay while the HUD has none: loads happen without a veil.
class NoLoaderView : public ILoaderView {
public:
    NoLoaderView() = default;

    void PlayShowAnimation() override {}
    void PlayHideAnimation() override {}
};
REFLECT_TYPE(NoLoaderView, Game::ILoaderView);

} // namespace Game
