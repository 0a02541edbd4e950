#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/run/guns/IGunSnap.h"

namespace Engine {
class ClipPlayer;
class Renderer;
class Transform;
} // namespace Engine

namespace Game {

class GunIK;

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

    CharacterView() = default;
    CharacterView(const CharacterView& other);

    Engine::ClipPlayer* ClipPlayer() const { return _clipPlayer.Get(); }
    Engine::Renderer* Renderer() const { return _renderer.Get(); }
    Engine::Transform* HatRootTransform() const { return _hatRootTransform.Get(); }
    // The renderer's block as it was when the character woke; the hero's flash writes into it.
    Engine::MaterialPropertyBlock PropertyBlock;

    void SnapGun() override;
    void UnSnapGun() override;
    void OnFootstep() { Footstep.Invoke(); }

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
