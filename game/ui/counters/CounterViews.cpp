/*
 * Builds a counter's label text and scales its icon. SetValue rebuilds the whole text from
 * Caption, so SetIcon has to call it again with the stored value for a new caption to show.
 */
#include "game/ui/counters/CounterViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void BaseCounterView::SetValue(int value) {
    // Stored before the label check, so ShownValue is right even without a label.
    _value = value;
    Engine::Label* label = _text.Get();
    if (!label) return;
    std::string text = Caption;
    if (!text.empty()) text += ' ';
    text += std::to_string(value);
    label->SetText(std::move(text));
}

void BaseCounterView::SetIconScale(float scale) {
    if (Engine::RectTransform* icon = _iconTransform.Get()) icon->GetTransform().SetLocalScale(Engine::Vector3(scale));
}

void BaseCounterView::OnCloned(const Engine::CloneMap& map) {
    _text = map.Remap(_text);
    _iconTransform = map.Remap(_iconTransform);
    _rectTransform = map.Remap(_rectTransform);
}

void BallsCounterView::SetIcon(bool isVexball) {
    _isVexball = isVexball;
    Caption = isVexball ? "Vexballs" : "Eggs";
    SetValue(ShownValue());
}


} // namespace Game
