/*
 * Starts an egg with its collider off and lets a routine turn it back on once the delay has
 * passed.
 */
#include "game/run/pickups/CollectableKinds.h"

#include "engine/routines/Waits.h"

namespace Game {

namespace {

Engine::Routine EnableColliderLater(BallView* ball) {
    co_await Engine::WaitForSeconds(BallView::ColliderDelay);
    ball->EnbableCollider();
}

} // namespace

void BallView::Start() {
    ThrowableView::Start();
    Damage = 0.01f;
    DisableCollider();
    StartCoroutine(EnableColliderLater(this));
}

} // namespace Game
