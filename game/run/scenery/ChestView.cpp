/*
 * Rewinds and plays a chest's opening, with the lid tween run as a coroutine on this component so
 * that ResetState can stop it, and with null handles skipped.
 */
#include "game/run/scenery/ChestView.h"

#include "engine/render/ParticleSystem.h"
#include "framework/animation/tweens/Tween.h"

namespace Game {

void ChestView::ResetState() {
    if (Corvane::Animation::Base::Tween* tween = _openAnimation.Get()) tween->RewindToStart();
    StopAllCoroutines();
}

void ChestView::PlayOpenAnimation() {
    if (Engine::ParticleSystem* fountain = _gemsFountainFX.Get()) fountain->Play(true);
    if (Engine::ParticleSystem* open = _openFX.Get()) open->Play(true);
    if (Corvane::Animation::Base::Tween* tween = _openAnimation.Get()) StartCoroutine(tween->AnimationCoroutine());
}

void ChestView::OnCloned(const Engine::CloneMap& map) {
    _openAnimation = map.Remap(_openAnimation);
    _openFX = map.Remap(_openFX);
    _gemsFountainFX = map.Remap(_gemsFountainFX);
    // Each handle is replaced in place, so the fireworks keep their order and count.
    for (auto& firework : _fireworks) firework = map.Remap(firework);
}

} // namespace Game
