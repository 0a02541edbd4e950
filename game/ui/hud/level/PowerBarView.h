#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/HidableObject.h"

namespace Game {

// The tap-to-charge bar on the game canvas: a filled image whose fill is the power; it pops in
// and out with the kit's show and hide.
class PowerBarView : public Engine::Behaviour<PowerBarView, HidableObject> {
public:
    Engine::Handle<Engine::Image> _fill;

    PowerBarView() = default;
    PowerBarView(const PowerBarView&) = default;

    // The fill amount, 0..1.
    void SetValue(float value);
    float Value() const;
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override {
        HidableObject::OnCloned(map);
        _fill = map.Remap(_fill);
    }
};

} // namespace Game
