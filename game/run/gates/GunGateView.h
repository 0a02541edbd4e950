#pragma once

#include "engine/render/Material.h"
#include "game/run/gates/ChargeableGateGeneric.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/data/LevelData.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class Renderer;
} // namespace Engine

namespace Game {

// A gun gate: its counter counts every hit up without end, and each counted hit adds one step of
// a gun upgrade (rate, damage or resistance). The total shows in red below 0 and in green from 0;
// when the hero leaves the gate the total goes to the guns (the gun-gates controller).
class GunGateView : public Engine::Behaviour<GunGateView, ChargeableGateGeneric<GunGateLevelData>> {
public:
    GunGateType _type = GunGateType::Rate;
    Engine::Handle<Engine::GameObject> _rateParent;
    Engine::Handle<Engine::GameObject> _damageParent;
    Engine::Handle<Engine::GameObject> _resistanceParent;
    float _upgradeStep = 0.0f;
    Engine::Handle<Engine::Text3D> _stepText;
    Engine::Handle<Engine::Renderer> meshRenderer;
    std::shared_ptr<Engine::Material> greenMaterial;
    std::shared_ptr<Engine::Material> redMaterial;
    Engine::Handle<Engine::Renderer> wallMeshRenderer;
    std::shared_ptr<Engine::Material> greenWallMaterial;
    std::shared_ptr<Engine::Material> redWallMaterial;
    Engine::Handle<Engine::ParticleSystem> _negativeChargeFX;

    // The hero left the gate's trigger.
    Corvane::Signals::Signal<GunGateView*> HeroPassed;

    GunGateView() = default;
    GunGateView(const GunGateView& other);

    GunGateType Type() const { return _type; }
    float UpgradeStep() const { return _upgradeStep; }
    // The value last shown.
    float Value() const { return _value; }
    const std::string& TextFormat() const { return _textFormat; }

    // Rate, Damage and Resistance show their own icons and counter format; any other value only
    // stores the type.
    void SetType(GunGateType type);
    // The step, and its text in fixed point with two decimals.
    void SetUpgradeStep(float step);
    // Step text at scale 1, wall shown.
    void ResetState();
    // The upgrade of the hits counted so far: step × counter.
    float GetTotalUpgrade() const;
    // The negative charge effect for a negative total, else the charge effect (nothing calls it in play).
    void PlayChargeFx();

    CollectableType ThrowableType() const override { return CollectableType::Egg; }
    // The counter infinite, at the capacity, shown; scale 1.
    void ResetCounter() override;
    // The total (step × value) in red below 0, green from 0, after the type's icon.
    void SetText(int value) override;
    void Redraw() override;
    GunGateLevelData GetData() override;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::string _textFormat = "<sprite=0>{0}{1}";
    float _value = 0.0f;
};

} // namespace Game
