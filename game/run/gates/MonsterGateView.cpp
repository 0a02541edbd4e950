/*
 * Dresses a monster gate from a colour preset and starts its counter from the level's capacity or
 * a default. Initialize only stores the colour and size; the look changes when SetColorPreset is
 * called with the matching preset.
 */
#include "game/run/gates/MonsterGateView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/gates/GateLooks.h"
#include "game/shell/utils/SceneObjectNameExtensions.h"

namespace Game {

void MonsterGateView::Awake() {
    SceneObjectNameExtensions::FixName(GetGameObject());
    _collider = Engine::Handle<Engine::BoxCollider>(GetGameObject().GetComponent<Engine::BoxCollider>());
}

void MonsterGateView::Initialize(GateColor color, Game::MonsterSize size) {
    _color = color;
    _monsterSize = size;
}

void MonsterGateView::SetColorPreset(const GateColorPreset& preset) {
    GateLooks::SetMaterial(_gateRenderer.Get(), preset.ArcMaterial.Load());
    GateLooks::SetMaterial(_trackRenderer.Get(), preset.TrackMaterial.Load());
    GateLooks::SetMaterial(_textRenderer.Get(), preset.TextMaterial.Load());
    GateLooks::SetParticlesColor(_particlesFX.Get(), preset.ParticlesColor);
}

void MonsterGateView::SetDefaultCapacity(int capacity) {
    _defaultCapacity = capacity;
    Redraw();
}

void MonsterGateView::Redraw() {
    ChargeableGate::Redraw();
    // A stored capacity below 1 falls back to the default: 0 with a default of 10 gives 10, while
    // 25 stays 25. It is set after the base Redraw so that this choice stands, and before
    // ResetCounter so that the reset works with it.
    _capacity = _capacityInternal >= 1 ? _capacityInternal : _defaultCapacity;
    ResetCounter();
}

MonsterGateLevelData MonsterGateView::GetData() {
    MonsterGateLevelData data;
    data.Color = _color;
    data.MonsterIndex = _monsterIndex;
    data.MonsterSize = _monsterSize;
    data.Position = GetTransform().Position();
    data.Rotation = GetTransform().Rotation();
    // Saves the stored capacity, so a gate on the default keeps following it.
    data.Capacity = _capacityInternal;
    return data;
}

void MonsterGateView::OnCloned(const Engine::CloneMap& map) {
    ChargeableGate::OnCloned(map);
    _gateRenderer = map.Remap(_gateRenderer);
    _trackRenderer = map.Remap(_trackRenderer);
    _textRenderer = map.Remap(_textRenderer);
    // Dropped instead of remapped, because Awake finds the clone's own collider.
    _collider = {};
}

} // namespace Game
