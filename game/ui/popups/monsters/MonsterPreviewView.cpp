/*
 * Shows one progress value in two ways, as a whole percentage on a label and as the Fill of the
 * picture's material. The last percentage is remembered so that small steps needn't rewrite the
 * text.
 */
#include "game/ui/popups/monsters/MonsterPreviewView.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

namespace Game {

int MonsterPreviewView::Percent(float value) {
    // Out-of-range values are clamped first, so 1.2 gives 100 and -0.1 gives 0.
    const double percent = static_cast<double>(std::clamp(value, 0.0f, 1.0f)) * 100.0;
    // Halves go to the even neighbour (12.5 -> 12, 13.5 -> 14); nearbyint follows the rounding
    // mode, which is to-nearest-even unless someone changed it.
    const int saved = std::fegetround();
    // The rounding mode outlives this call, so the caller's mode is put back afterwards.
    std::fesetround(FE_TONEAREST);
    const int rounded = static_cast<int>(std::nearbyint(percent));
    std::fesetround(saved);
    return rounded;
}

void MonsterPreviewView::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* image = _image.Get()) image->SetSprite(std::move(sprite));
}

void MonsterPreviewView::SetProgress(float value, bool forced) {
    const int percent = Percent(value);
    // 0.251 and 0.254 both give 25, so the text stays while Fill still moves. The initial -1
    // matches no percentage, so the first call writes.
    if (percent != _lastProgress || forced) {
        if (Engine::Label* label = _percentText.Get()) label->SetText(std::to_string(percent) + "%");
        _lastProgress = percent;
    }
    if (Engine::Image* image = _image.Get()) image->GetMaterialInstance().SetFloat("Fill", value);
}

void MonsterPreviewView::SetVisible(bool visible) { GetGameObject().SetActive(visible); }

void MonsterPreviewView::OnCloned(const Engine::CloneMap& map) {
    _percentText = map.Remap(_percentText);
    _image = map.Remap(_image);
}

} // namespace Game
