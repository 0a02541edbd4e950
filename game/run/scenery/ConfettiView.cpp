/*
 * Picks a list of effects by level type and plays it from a coroutine that waits out the delay,
 * raises Started and then starts the effects in list order. Hide is the way back: it cancels the
 * coroutine and clears the particles of all three lists, whichever one was playing.
 */
#include "game/run/scenery/ConfettiView.h"

#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/shell/settings/gameplay/ConfettiSettings.h"

namespace Game {

void ConfettiView::PlayEffects(LevelType type, const ConfettiPreset* preset) {
    const Effects* effects = nullptr;
    switch (type) {
        case LevelType::Regular:
        case LevelType::Creative: effects = &_regularEffects; break;
        case LevelType::Bonus: effects = &_bonusEffects; break;
        case LevelType::Boss: effects = &_bossEffects; break;
        default: break;
    }
    if (!effects || !preset) return;
    PlayEffects(*effects, *preset);
}

void ConfettiView::PlayEffects(const Effects& effects, const ConfettiPreset& preset) {
    GetGameObject().SetActive(true);
    StartCoroutine(PlayEffectsCoroutine(Engine::Handle<ConfettiView>(this), effects, preset.Delay, preset.Interval));
}

// The handle and the copied list live in the coroutine's frame, so nothing here refers to the
// caller's data across a wait. The view may be destroyed during a wait, hence the test of self
// after each one.
Engine::Routine ConfettiView::PlayEffectsCoroutine(Engine::Handle<ConfettiView> self, Effects effects, float delay,
                                                   float interval) {
    Engine::WaitForSeconds wait(delay);
    co_await wait;
    if (!self) co_return;
    self->Started.Invoke();
    for (const auto& handle : effects) {
        if (!self) co_return;
        if (Engine::ParticleSystem* effect = handle.Get()) effect->Play(true);
        // With a delay of 1 and an interval of 0.5, three effects start at about 1, 1.5 and 2
        // seconds.
        Engine::WaitForSeconds pause(interval);
        co_await pause;
    }
}

void ConfettiView::Hide() {
    GetGameObject().SetActive(false);
    StopAllCoroutines();
    for (const Effects* effects : {&_regularEffects, &_bossEffects, &_bonusEffects}) {
        for (const auto& effect : *effects) {
            if (Engine::ParticleSystem* live = effect.Get()) {
                live->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
                live->Clear(true);
            }
        }
    }
}

void ConfettiView::OnCloned(const Engine::CloneMap& map) {
    for (Effects* effects : {&_regularEffects, &_bossEffects, &_bonusEffects})
        for (auto& effect : *effects) effect = map.Remap(effect);
}

} // namespace Game
