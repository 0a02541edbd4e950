/*
 * Writes counts, icon scales and icon sprites to the interface objects of the run counters. Every
 * target is reached through a handle, and a missing one makes the call do nothing or return a
 * default. The count is remembered so that an unchanged value costs no new text.
 */
#include "game/ui/hud/counters/CounterViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Game {

void BaseCounterView::SetValue(int value) {
    // The flag lets the first 0 through: _value starts at 0 too, so comparing values alone would
    // leave the label unwritten.
    if (_written && value == _value) return;
    _value = value;
    Engine::Label* label = _text.Get();
    if (!label) return;
    // Set only once a label was there, so until then the same value is tried again at the next
    // call.
    _written = true;
    label->SetText(std::to_string(value));
}

void BaseCounterView::SetIconScale(float scale) {
    if (Engine::RectTransform* icon = _iconTransform.Get()) icon->GetTransform().SetLocalScale(Engine::Vector3(scale));
}

float BaseCounterView::IconScale() const {
    const Engine::RectTransform* icon = _iconTransform.Get();
    // The scale is uniform, so x stands for all axes; without an icon the answer is the neutral 1.
    return icon ? icon->GetTransform().LocalScale().x : 1.0f;
}

void BaseCounterView::OnCloned(const Engine::CloneMap& map) {
    _text = map.Remap(_text);
    _iconTransform = map.Remap(_iconTransform);
    _rectTransform = map.Remap(_rectTransform);
}

void BallsCounterView::SetIcon(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Image* image = _image.Get();
    if (!image || !sprite) return;
    image->SetSprite(std::move(sprite));
    // Must follow SetSprite, as the size is taken from the sprite now on the image.
    image->SetNativeSize();
}

void BallsCounterView::OnCloned(const Engine::CloneMap& map) {
    BaseCounterView::OnCloned(map);
    _image = map.Remap(_image);
}

} // namespace Game
