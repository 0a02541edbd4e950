#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/routines/Routine.h"
#include "game/run/gates/ChargeableGateGeneric.h"
#include "game/shell/data/GateEnums.h"
#include "game/shell/data/LevelData.h"
#include "game/shell/settings/gameplay/EvoGatesSettings.h"

#include <optional>

namespace Engine {
class GameObject;
class Renderer;
} // namespace Engine

namespace Game {

class TriggerComponent;

// An evolution gate: crossing its field evolves the squad (Upgrade, and Chargeable once charged)
// or shrinks it (Downgrade). A Chargeable gate is closed (track on, field off, arrow still) until
// bullets charge it; the controller then opens the field (ChargedCoroutine).
class EvoGateView : public Engine::Behaviour<EvoGateView, ChargeableGateGeneric<EvoGateLevelData>> {
public:
    static constexpr float FieldAlpha = 0.5f;
    static constexpr const char* TextFormat = "<sprite=0>{0}";

    // Arrow bobbing time, advanced by the controller, and the distance along the road measured at
    // the load.
    float Timer = 0.0f;
    float Distance = 0.0f;

    bool _isMovable = false;
    bool _isInverted = false;
    EvoGateType _type = EvoGateType::Upgrade;
    Engine::Handle<Engine::Transform> _gateTransform;
    Engine::Handle<Engine::Transform> _arrowTransform;
    Engine::Handle<Engine::GameObject> _counterObject;
    Engine::Handle<Engine::GameObject> _chargeTrack;
    Engine::Handle<Engine::Renderer> _arrowRenderer;
    Engine::Handle<Engine::Renderer> _fieldRenderer;
    Engine::Handle<TriggerComponent> _fieldTrigger;
    Engine::Handle<TriggerComponent> _trackTrigger;

    // The hero entered the field.
    Corvane::Signals::Signal<EvoGateView*> Passed;

    EvoGateView() = default;
    EvoGateView(const EvoGateView& other);

    EvoGateType Type() const { return _type; }
    bool IsMovable() const { return _isMovable; }
    void SetMovable(bool movable) { _isMovable = movable; }

    void SetType(EvoGateType type);
    // SetType(the type) again, sideways offset 0.
    void ResetState();
    // Local x of the moving part (negated on an inverted gate).
    void SetOffset(float value);
    void SetArrowY(float value);
    void SetColorPreset(const EvoGateColorPreset& preset);
    void SetFieldAlpha(float alpha);
    void SetArrowSaturation(float saturation);
    // Field on, track off, ambient particles played, then the field fades in and the arrow takes
    // its colour over the duration (scaled time).
    Engine::Routine ChargedCoroutine(float duration);

    CollectableType ThrowableType() const override { return CollectableType::Energy; }
    void SetText(int value) override;
    void Redraw() override;
    EvoGateLevelData GetData() override;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnFieldEnter(Engine::GameObject* const& other);
    Engine::MaterialPropertyBlock& PropertyBlock();

    std::optional<Engine::MaterialPropertyBlock> _propertyBlock;
};

} // namespace Game
