/*
 * Switches the caption's whole game object on and off, and IsShown reads that same flag back.
 */
#include "game/run/bigboss/BigBossTextView.h"

#include "engine/scene/GameObject.h"

namespace Game {

void BigBossTextView::PlayShowAnimation() { GetGameObject().SetActive(true); }

void BigBossTextView::PlayHideAnimation() { GetGameObject().SetActive(false); }

bool BigBossTextView::IsShown() const { return GetGameObject().ActiveSelf(); }

} // namespace Game
