/*
 * Drives one point of the levels row by writing straight to the sprite, material, label and
 * caption it holds handles to. Each setter resolves its handle first and skips the part that is
 * gone, so a partly built point can still be used. The look is stored in the image's material and
 * read back from there, with no copy kept in the view.
 */
#include "game/ui/hud/level/LevelsProgressViews.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Game {

// A null sprite leaves the old picture in place, but the outer size and the inner scale are still
// refreshed.
void LevelsProgressPointView::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = _image.Get();
    if (image && sprite) {
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
    }
    Engine::RectTransform* inner = _innerTransform.Get();
    if (!inner) return;
    // This comes after SetNativeSize so that the outer rectangle copies the size of the new
    // sprite, not the old one.
    if (Engine::RectTransform* outer = _outerTransform.Get()) outer->SetSizeDelta(inner->SizeDelta());
    inner->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
}

void LevelsProgressPointView::SetPassed(bool passed) {
    Engine::Image* image = _image.Get();
    if (!image) return;
    Engine::Material& material = image->GetMaterialInstance();
    material.SetFloat("Grayscale", passed ? 0.0f : 1.0f);
    material.SetFloat("Brightness", passed ? 1.0f : 1.4f);
}

// With no image this gives 0, the value of a passed level; Brightness likewise falls back to 1.
float LevelsProgressPointView::Grayscale() const {
    const Engine::Image* image = _image.Get();
    return image ? image->MaterialFloat("Grayscale", 0.0f) : 0.0f;
}

float LevelsProgressPointView::Brightness() const {
    const Engine::Image* image = _image.Get();
    return image ? image->MaterialFloat("Brightness", 1.0f) : 1.0f;
}

void LevelsProgressPointView::SetNumber(int number) {
    if (Engine::Label* label = _numberText.Get()) label->SetText(std::to_string(number));
}

void LevelsProgressPointView::SetNumberEnabled(bool enabled) {
    if (Engine::Label* label = _numberText.Get()) label->GetGameObject().SetActive(enabled);
}

// Independent of SetNumberEnabled: neither call switches the other off, so the caller has to set
// both.
void LevelsProgressPointView::SetBossTextEnabled(bool enabled) {
    if (Engine::GameObject* text = _bossText.Get()) text->SetActive(enabled);
}

void LevelsProgressPointView::OnCloned(const Engine::CloneMap& map) {
    _outerTransform = map.Remap(_outerTransform);
    _innerTransform = map.Remap(_innerTransform);
    _numberText = map.Remap(_numberText);
    _bossText = map.Remap(_bossText);
    _image = map.Remap(_image);
}

} // namespace Game
