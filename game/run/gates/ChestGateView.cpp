/*
 * Keeps the rewards figure of a chest gate and applies the scale, visibility and particle changes
 * its show is made of. It has no timing of its own: callers drive the scales step by step and
 * decide when gems and fireworks start. Scene parts are reached through handles, and a part whose
 * handle gives null is skipped.
 */
#include "game/run/gates/ChestGateView.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/extensions/NumbersExtensions.h"
#include "framework/extensions/scene/TransformExtensions.h"
#include "framework/formatters/NumericStringExtensions.h"

namespace Game {

using Corvane::Extensions::TransformExtensions;

std::vector<GemParticleView*> ChestGateView::Gems() const {
    std::vector<GemParticleView*> gems;
    for (const auto& handle : _gems) {
        if (GemParticleView* gem = handle.Get()) gems.push_back(gem);
    }
    return gems;
}

void ChestGateView::SetRewards(int value) {
    // With the factor 5, a value of 13 gives 2.6, so 3 steps and 15 rewards; 12 gives 2.4, so 2
    // steps and 10.
    const int steps = Corvane::Extensions::NumbersExtensions::RoundToInt(static_cast<float>(value) / RewardsRoundFactor);
    _rewards = steps * static_cast<int>(RewardsRoundFactor);
    if (Engine::Text3D* text = _rewardsText.Get()) {
        text->SetText("<sprite=0>" + Corvane::Utils::NumericStringExtensions::ToCachedString(_rewards));
    }
}

void ChestGateView::ResetState() {
    if (Engine::GameObject* gems = _gemsContainer.Get()) gems->SetActive(false);
    SetChestScale(1.0f);
    SetRewardsScale(1.0f);
    if (Engine::Transform* chest = _chestTransform.Get()) chest->GetGameObject().SetActive(true);
}

void ChestGateView::SetChestScale(float scale) {
    if (Engine::Transform* chest = _chestTransform.Get()) TransformExtensions::SetScale(*chest, scale);
}

void ChestGateView::SetRewardsScale(float scale) {
    if (Engine::Text3D* text = _rewardsText.Get()) TransformExtensions::SetScale(text->GetTransform(), scale);
}

void ChestGateView::ShowGems() {
    if (Engine::GameObject* gems = _gemsContainer.Get()) gems->SetActive(true);
}

void ChestGateView::PlayFireworksFX() {
    for (const auto& handle : _fireworksFX) {
        if (Engine::ParticleSystem* fx = handle.Get()) fx->Play(true);
    }
}

void ChestGateView::Redraw() {
    ChargeableGate::Redraw();
    // Sending the stored value through SetRewards again rounds a figure written straight to the
    // field and refreshes the text; a multiple of 5 stays as it is.
    SetRewards(_rewards);
}

ChestGateLevelData ChestGateView::GetData() {
    ChestGateLevelData data;
    data.Position = GetTransform().Position();
    data.Rotation = GetTransform().Rotation();
    data.Capacity = _capacityInternal;
    data.Rewards = _rewards;
    return data;
}

void ChestGateView::OnCloned(const Engine::CloneMap& map) {
    ChargeableGate::OnCloned(map);
    // The handles were copied from the source gate, so each goes through the map; otherwise the
    // clone would scale and show the source's parts.
    _rewardsText = map.Remap(_rewardsText);
    _chestTransform = map.Remap(_chestTransform);
    _gemsContainer = map.Remap(_gemsContainer);
    for (auto& gem : _gems) gem = map.Remap(gem);
    for (auto& fx : _fireworksFX) fx = map.Remap(fx);
}

} // namespace Game
