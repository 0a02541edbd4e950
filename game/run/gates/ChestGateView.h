#pragma once

#include "game/run/gates/ChargeableGateGeneric.h"
#include "game/run/gates/GemParticleView.h"
#include "game/shell/data/LevelData.h"

#include <vector>

namespace Engine {
class GameObject;
class ParticleSystem;
class Text3D;
} // namespace Engine

namespace Game {

// A chest gate: when bullets charge it, the chest shrinks away in fireworks and its gems burst
// out and fly to the HUD's gems counter (the chest-gates controller runs the show).
class ChestGateView : public Engine::Behaviour<ChestGateView, ChargeableGateGeneric<ChestGateLevelData>> {
public:
    static constexpr float RewardsRoundFactor = 5.0f;
    static constexpr const char* TextFormat = "<sprite=0>{0}";

    int _rewards = 15;
    Engine::Handle<Engine::Text3D> _rewardsText;
    Engine::Handle<Engine::Transform> _chestTransform;
    Engine::Handle<Engine::GameObject> _gemsContainer;
    std::vector<Engine::Handle<GemParticleView>> _gems;
    std::vector<Engine::Handle<Engine::ParticleSystem>> _fireworksFX;

    ChestGateView() = default;
    ChestGateView(const ChestGateView&) = default;

    // The rewards in force: a multiple of 5.
    int Rewards() const { return _rewards; }
    // The gems of the burst that still exist.
    std::vector<GemParticleView*> Gems() const;

    // The value rounded to the nearest multiple of 5 (an exact half to the even multiple), shown
    // after the gem icon.
    void SetRewards(int value);
    // Gems hidden, chest and rewards text at scale 1, chest shown.
    void ResetState();
    void SetChestScale(float scale);
    void SetRewardsScale(float scale);
    void ShowGems();
    void PlayFireworksFX();

    CollectableType ThrowableType() const override { return CollectableType::Key; }
    void Redraw() override;
    ChestGateLevelData GetData() override;

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
