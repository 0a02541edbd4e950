/*
 * Keeps the parts of one character model and switches its hair. Waking stores the renderer's
 * property block and hides the hairs, after which SetHairMesh shows at most one and remembers it
 * in _activeHair. Gun snapping is passed on to the arm rig, and cloning redirects the stored
 * handles to the copy's own parts.
 */
#include "game/run/hero/CharacterView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/utils/GunIK.h"

namespace Game {

// Footstep and PropertyBlock are left out: a copy starts without the original's listeners and
// reads its own block when it wakes. The copied handles still name the original's parts until
// OnCloned remaps them.
CharacterView::CharacterView(const CharacterView& other)
    : Behaviour<CharacterView>(other),
      IGunSnap(other),
      _clipPlayer(other._clipPlayer),
      _renderer(other._renderer),
      _hatRootTransform(other._hatRootTransform),
      _gunIK(other._gunIK),
      _hairData(other._hairData),
      _activeHair(other._activeHair) {}

void CharacterView::Awake() {
    // Cleared first, so that without a renderer the block is empty.
    PropertyBlock.Clear();
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->GetPropertyBlock(PropertyBlock);
    for (HairData& hair : _hairData)
        if (Engine::GameObject* object = hair.HairObject.Get()) object->SetActive(false);
    _activeHair = {};
}

void CharacterView::SetHairMesh(SkinHairStyle style) {
    if (Engine::GameObject* shown = _activeHair.Get()) shown->SetActive(false);
    _activeHair = {};
    for (HairData& hair : _hairData) {
        // An entry whose object is gone is passed over, so a later entry of the same style can
        // still be shown.
        if (hair.HairStyle != style || !hair.HairObject.Get()) continue;
        hair.HairObject.Get()->SetActive(true);
        _activeHair = hair.HairObject;
        return;
    }
}

void CharacterView::SnapGun() {
    if (GunIK* ik = _gunIK.Get()) ik->Snap();
}

void CharacterView::UnSnapGun() {
    if (GunIK* ik = _gunIK.Get()) ik->UnSnap();
}

void CharacterView::OnCloned(const Engine::CloneMap& map) {
    _clipPlayer = map.Remap(_clipPlayer);
    _renderer = map.Remap(_renderer);
    _hatRootTransform = map.Remap(_hatRootTransform);
    _gunIK = map.Remap(_gunIK);
    // Without this the copy would switch the original's hairs on and off.
    for (HairData& hair : _hairData) hair.HairObject = map.Remap(hair.HairObject);
    _activeHair = map.Remap(_activeHair);
}

} // namespace Game
