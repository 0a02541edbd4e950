#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/run/guns/IGunSnap.h"
#include "game/shell/settings/features/SkinTypes.h"

#include <vector>

namespace Engine {
class ClipPlayer;
class GameObject;
class Renderer;
class Transform;
} // namespace Engine

namespace Game {

class GunIK;

// One hair the character can show, for the hair style a hat asks for.
struct HairData {
    SkinHairStyle HairStyle = SkinHairStyle::Full;
    Engine::Handle<Engine::GameObject> HairObject;
};

// A character model the hero wears: its renderer, the clip player its clips run on, the point
// its hat sits on and the arm rig that holds its gun. The characters feature builds its roster of
// these; the hero view keeps the parts of the one worn.
class CharacterView : public Engine::Behaviour<CharacterView>, public IGunSnap {
public:
    // Raised at each step of the character's clips (no clip calls it yet).
    Corvane::Signals::Signal<> Footstep;

    // Set when the template is built.
    Engine::Handle<Engine::ClipPlayer> _clipPlayer;
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Handle<Engine::Transform> _hatRootTransform;
    Engine::Handle<GunIK> _gunIK; // optional
    // At most one shown at a time; all hidden when the character wakes.
    std::vector<HairData> _hairData;

    CharacterView() = default;
    CharacterView(const CharacterView& other);

    Engine::ClipPlayer* ClipPlayer() const { return _clipPlayer.Get(); }
    Engine::Renderer* Renderer() const { return _renderer.Get(); }
    Engine::Transform* HatRootTransform() const { return _hatRootTransform.Get(); }
    // The renderer's block as it was when the character woke; the hero's flash writes into it.
    Engine::MaterialPropertyBlock PropertyBlock;

    void SnapGun() override;
    void UnSnapGun() override;
    // For the character's clips to call at each step.
    void OnFootstep() { Footstep.Invoke(); }
    // Hides the hair shown and shows the first hair of the style; a style the character has no
    // hair for shows none.
    void SetHairMesh(SkinHairStyle style);
    Engine::GameObject* ActiveHair() const { return _activeHair.Get(); }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Handle<Engine::GameObject> _activeHair;
};

} // namespace Game
