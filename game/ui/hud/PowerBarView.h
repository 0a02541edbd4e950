#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace Game {

// The tap-to-charge bar on the game canvas: a filled image whose fill is the power. It shows
// and hides at once; the interface kit brings its show and hide animations.
class PowerBarView : public Engine::Behaviour<PowerBarView> {
public:
    Engine::Handle<Engine::Image> _fill;

    PowerBarView() = default;
    PowerBarView(const PowerBarView&) = default;

    // The fill amount, 0..1.
    void SetValue(float value);
    float Value() const;
    void PlayShowAnimation();
    void PlayHideAnimation();
    void HideImmediately();
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override { _fill = map.Remap(_fill); }
};

} // namespace Game
