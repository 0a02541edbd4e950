/*
 * Stateless helpers for the squad: two pure number rules, and two that act on a monster's view,
 * reaching its guns through its evolutions and its hit effect through a shared pool.
 */
#include "game/run/monsters/controllers/SquadRules.h"

#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/pools/ParticlePool.h"

#include <cmath>

namespace Game {

float LoneMemberBlend(float heroOffsetX, float maxHeroOffsetX) {
    // Written as a negated test so that a NaN maximum also ends here, as well as a 0 that would
    // break the division.
    if (!(maxHeroOffsetX > 0.0f)) return 0.0f;
    // An offset of -1.5 against a maximum of 3 gives 0.5, the same as +1.5.
    const float share = Engine::Mathf::Clamp01(std::fabs(heroOffsetX) / maxHeroOffsetX);
    return Engine::Mathf::Clamp01(Corvane::Animation::DataTypes::Easing::ExpoIn(share));
}

float EffectiveResistance(float resistance) { return resistance > 0.0f ? resistance : 1.0f; }

void SetGunsActive(MonsterView& view, bool active) {
    if (!active) {
        view.DeactivateAllGuns();
        return;
    }
    // Sizes without an evolution and empty gun handles are skipped.
    for (MonsterSize size : {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large}) {
        MonsterEvolutionView* evolution = view.GetEvolution(size);
        if (!evolution) continue;
        for (const auto& gun : evolution->_gunViewsList) {
            if (GunView* g = gun.Get()) g->IsGunActive = true;
        }
    }
}

void PlayBlood(MonsterView& view) {
    BloodPool* pool = BloodPool::Instance();
    if (!pool) return;
    if (Engine::ParticleSystem* blood = pool->Take()) {
        blood->GetTransform().SetPosition(view.GetTransform().Position());
    }
}

} // namespace Game
