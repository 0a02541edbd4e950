/*
 * Shows the avatar row by activating its object, and passes redraw requests to its layout if one
 * is set.
 */
#include "game/run/avatars/MonstersAvatarsLayoutView.h"

#include "engine/scene/GameObject.h"

namespace Game {

void MonstersAvatarsLayoutView::Show() { GetGameObject().SetActive(true); }

void MonstersAvatarsLayoutView::RedrawLayout() {
    if (SimpleLayout* layout = _layout.Get()) layout->Redraw();
}

void MonstersAvatarsLayoutView::OnCloned(const Engine::CloneMap& map) { _layout = map.Remap(_layout); }

} // namespace Game
