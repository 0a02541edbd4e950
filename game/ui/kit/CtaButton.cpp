/*
 * Sizes a button around its label and, with ads on, a video icon. SetAdsEnabled toggles the icon
 * and lays out an active button at once; an inactive one is only marked dirty.
 */
#include "game/ui/kit/CtaButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Game {

void CtaButton::SetAdsEnabled(bool isEnabled) {
    _isAdsEnabled = isEnabled;
    if (Engine::Image* icon = _videoIcon.Get()) icon->GetGameObject().SetActive(isEnabled);
    if (GetGameObject().ActiveInHierarchy()) UpdateLayout();
    else _isDirty = true;
}

void CtaButton::UpdateLayout() {
    if (!_isLayoutEnabled) return;
    Engine::Label* label = _textField.Get();
    // A width of 0 stands for not measured yet; any other value is reused, so it must be reset to
    // 0 when the text changes.
    if (_textWidth == 0) {
        if (label) label->ForceMeshUpdate();
        _textWidth = MeasureText();
    }
    float width = 0.0f;
    if (_isAdsEnabled) {
        Engine::Image* icon = _videoIcon.Get();
        float w = icon ? icon->GetRectTransform().Rect().Width : 0.0f;
        float total = w + static_cast<float>(_iconSpacing + _marginLeft + _textWidth + _marginRight);
        // The label's centre, measured from the middle of the button. With icon 40, spacing 10,
        // left margin 20, text 100 and right margin 30 the total is 200, and the label sits at 50
        // + 70 - 100 = 20.
        _textPositionX = static_cast<float>(_textWidth) * 0.5f + (w + static_cast<float>(_iconSpacing + _marginLeft)) - total * 0.5f;
        if (icon) {
            Engine::RectTransform& iconRect = icon->GetRectTransform();
            iconRect.SetAnchoredPosition({w * 0.5f + static_cast<float>(_marginRight), iconRect.AnchoredPosition().y});
        }
        width = total;
    } else {
        _textPositionX = 0.0f;
        width = static_cast<float>(_textWidth + 2 * _marginRight);
    }
    if (label) {
        Engine::RectTransform& labelRect = label->GetRectTransform();
        labelRect.SetAnchoredPosition({_textPositionX, labelRect.AnchoredPosition().y});
    }
    if (Engine::RectTransform* rect = _rectTransform.Get()) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void CtaButton::OnCloned(const Engine::CloneMap& map) {
    TextButton::OnCloned(map);
    _videoIcon = map.Remap(_videoIcon);
}

} // namespace Game
