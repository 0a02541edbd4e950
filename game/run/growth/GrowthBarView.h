#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace Game {

// The companion's growth bar on the HUD: a filled image. It shows and hides at once; the
// interface kit brings its animations.
class GrowthBarView : public Engine::Behaviour<GrowthBarView> {
public:
    Engine::Handle<Engine::Image> _progressBar;

    GrowthBarView() = default;
    GrowthBarView(const GrowthBarView&) = default;

    void SetProgress(float progress);
    float Progress() const;
    void SetVisibility(bool visible);
    void PlayHideAnimation();
    void Deactivate();
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override { _progressBar = map.Remap(_progressBar); }
};

} // namespace Game
