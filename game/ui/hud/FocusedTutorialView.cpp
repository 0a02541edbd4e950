/*
 * Moves the tutorial hand and points a clone's handles at its own parts.
 */
#include "game/ui/hud/FocusedTutorialView.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void FocusedTutorialView::SetHandLocalPosition(float x, float y) {
    if (Engine::RectTransform* hand = _handLocalTransform.Get()) hand->SetAnchoredPosition(Engine::Vector2(x, y));
}

void FocusedTutorialView::OnCloned(const Engine::CloneMap& map) {
    // The base class remaps its own handles; skipping this call would leave them out.
    HidableObject::OnCloned(map);
    _container = map.Remap(_container);
    _handTransform = map.Remap(_handTransform);
    _handLocalTransform = map.Remap(_handLocalTransform);
}

} // namespace Game
