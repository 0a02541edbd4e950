#pragma once

#include "engine/scene/Component.h"

namespace Game {

// The row of squad avatars on the HUD: the shown avatars (its children) side by side from the
// left, `_spacing` pixels apart.
class MonstersAvatarsLayoutView : public Engine::Behaviour<MonstersAvatarsLayoutView> {
public:
    float _spacing = 110.0f;

    MonstersAvatarsLayoutView() = default;
    MonstersAvatarsLayoutView(const MonstersAvatarsLayoutView&) = default;

    void Show();
    void Redraw();
};

} // namespace Game
