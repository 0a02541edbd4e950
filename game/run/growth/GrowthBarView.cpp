/*
 * Drives the bar's fill and visibility: writing the fill is skipped and reading it gives 0 when
 * the image handle resolves to nothing, while showing and hiding switch the view's whole game
 * object and leave the fill alone.
 */
#include "game/run/growth/GrowthBarView.h"

#include "engine/scene/GameObject.h"

namespace Game {

void GrowthBarView::SetProgress(float progress) {
    if (Engine::Image* bar = _progressBar.Get()) bar->SetFillAmount(progress);
}

float GrowthBarView::Progress() const {
    const Engine::Image* bar = _progressBar.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

void GrowthBarView::SetVisibility(bool visible) { GetGameObject().SetActive(visible); }

void GrowthBarView::PlayHideAnimation() { GetGameObject().SetActive(false); }

void GrowthBarView::Deactivate() { GetGameObject().SetActive(false); }

bool GrowthBarView::IsShown() const { return GetGameObject().ActiveSelf(); }

} // namespace Game
