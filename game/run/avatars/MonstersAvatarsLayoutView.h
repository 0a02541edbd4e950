#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/SimpleLayout.h"

namespace Game {

// The row of squad avatars on the HUD: the kit's SimpleLayout places the shown avatars side by
// side (the content sets its alignment, spacing and children).
class MonstersAvatarsLayoutView : public Engine::Behaviour<MonstersAvatarsLayoutView> {
public:
    Engine::Handle<SimpleLayout> _layout;

    MonstersAvatarsLayoutView() = default;
    MonstersAvatarsLayoutView(const MonstersAvatarsLayoutView&) = default;

    void Show();
    // Redraws the layout after an avatar came or went.
    void RedrawLayout();
    void Redraw() { RedrawLayout(); }

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
