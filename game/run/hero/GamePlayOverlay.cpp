/*
 * Shows the boss and damage overlays and hides each through a delayed coroutine. The overlay that
 * woke last is reachable through a static pointer, which is cleared when that overlay is
 * destroyed.
 */
#include "game/run/hero/GamePlayOverlay.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

namespace Game {

void GamePlayOverlay::Awake() { _instance = this; }

void GamePlayOverlay::OnDestroy() {
    // If a newer overlay woke before this one was destroyed, the pointer is already the newer
    // one's and must stay.
    if (_instance == this) _instance = nullptr;
}

void GamePlayOverlay::ShowBossOverlay() {
    Engine::GameObject* overlay = bossOverlay.Get();
    if (!overlay) return;
    overlay->SetActive(true);
    StartCoroutine(HideOverlayAfterDelay(bossOverlay, BossOverlayDuration));
}

void GamePlayOverlay::ShowDamageOverlay() {
    Engine::GameObject* overlay = damageOverlay.Get();
    // While the flash is up no second timer starts, so frequent hits do not pile up coroutines.
    if (!overlay || overlay->ActiveSelf()) return;
    overlay->SetActive(true);
    StartCoroutine(HideOverlayAfterDelay(damageOverlay, DamageOverlayDuration));
}

Engine::Routine GamePlayOverlay::HideOverlayAfterDelay(Engine::Handle<Engine::GameObject> overlay, float delay) {
    Engine::WaitForSeconds wait(delay);
    co_await wait;
    // The object may have been destroyed during the wait, so the handle is resolved only now.
    if (Engine::GameObject* object = overlay.Get()) object->SetActive(false);
}

void GamePlayOverlay::OnCloned(const Engine::CloneMap& map) {
    bossOverlay = map.Remap(bossOverlay);
    damageOverlay = map.Remap(damageOverlay);
}

} // namespace Game
