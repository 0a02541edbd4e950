/*
 * Shows each monster's state in its item and gives the popup its closing signal and scroll
 * positions. Presses travel upwards as signals: an item's button raises Clicked with the item's
 * Type, and the close and screen buttons both end in OnClose. In the other direction the
 * controller calls SetState on items and moves the list by normalised positions. GetTargetPosition
 * finds such a position by moving the content for a moment and putting it back.
 */
#include "game/ui/popups/monsters/MonstersPopupView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/sprites/LoadableSpriteView.h"

#include <algorithm>

namespace Game {

// --- item ---

void MonstersPopupItemView::Awake() {
    // Guards against a second subscription, which would send Clicked twice for one press.
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _button.Get()) button->Clicked().AddListener(this, &MonstersPopupItemView::OnClicked);
}

void MonstersPopupItemView::OnDestroy() {
    if (SimpleButton* button = _button.Get()) button->Clicked().RemoveListener(this, &MonstersPopupItemView::OnClicked);
}

void MonstersPopupItemView::OnCloned(const Engine::CloneMap& map) {
    // Only scene objects are remapped; the two materials are shared pointers and stay common to
    // the template and its copies.
    _image = map.Remap(_image);
    _button = map.Remap(_button);
    _loadableSpriteView = map.Remap(_loadableSpriteView);
    _lockedState = map.Remap(_lockedState);
    _unlockedState = map.Remap(_unlockedState);
    _ownedState = map.Remap(_ownedState);
}

// The looks, the button and the material are set together so they can't disagree. Unlocked, for
// example, shows only the unlocked look, enables the button and uses the normal material; Owned
// also uses the normal material but disables the button.
void MonstersPopupItemView::SetState(MonsterProgressState state) {
    _state = state;
    if (Engine::GameObject* locked = _lockedState.Get()) locked->SetActive(state == MonsterProgressState::Locked);
    if (Engine::GameObject* unlocked = _unlockedState.Get()) unlocked->SetActive(state == MonsterProgressState::Unlocked);
    if (Engine::GameObject* owned = _ownedState.Get()) owned->SetActive(state == MonsterProgressState::Owned);
    if (SimpleButton* button = _button.Get()) button->IsInteractable = state == MonsterProgressState::Unlocked;
    if (Engine::Image* image = _image.Get()) image->SetMaterial(state == MonsterProgressState::Locked ? _lockedMaterial : _normalMaterial);
}

// --- popup ---

void MonstersPopupView::Awake() {
    if (_isWired) return;
    _isWired = true;
    if (SimpleButton* button = _closeButton.Get()) button->Clicked().AddListener(this, &MonstersPopupView::OnClose);
    if (Engine::Button* screen = _screenButton.Get()) screen->OnClick.AddListener([this] { OnClose(); });
}

void MonstersPopupView::OnDestroy() {
    if (SimpleButton* button = _closeButton.Get()) button->Clicked().RemoveListener(this, &MonstersPopupView::OnClose);
    // The listener was added as a lambda, which can't be named for removal, so the button's whole
    // list is cleared, including listeners added by others.
    if (Engine::Button* screen = _screenButton.Get()) screen->OnClick.RemoveAllListeners();
}

void MonstersPopupView::OnCloned(const Engine::CloneMap& map) {
    // This override replaces the base version, so the base class has to be called for its own
    // share of the remapping.
    HidableObject::OnCloned(map);
    _buttonsContainer = map.Remap(_buttonsContainer);
    _closeButton = map.Remap(_closeButton);
    _scrollRect = map.Remap(_scrollRect);
    _screenButton = map.Remap(_screenButton);
}

void MonstersPopupView::OnClose() {
    // Not while the show or hide animation runs.
    if (IsInteractable) CloseClicked.Invoke();
}

float MonstersPopupView::GetContentPosition() const {
    const Engine::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->VerticalNormalizedPosition() : 0.0f;
}

void MonstersPopupView::SetContentPosition(float position) {
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(position);
}

// Lets the scroll view do the conversion: the content is placed where the item should appear, the
// normalised position is read, and both are restored. Without a scroll view, content or viewport
// the answer is 0, the bottom of the list.
float MonstersPopupView::GetTargetPosition(const Engine::RectTransform& buttonTransform, float offsetY) {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !scroll->Content.Get() || !scroll->Viewport.Get()) return 0.0f;
    // Items may have been created in this same showing, so the layout is brought up to date before
    // their positions are read.
    Engine::Canvas::ForceUpdateCanvases();
    const float remembered = scroll->VerticalNormalizedPosition();
    Engine::RectTransform& content = *scroll->Content.Get();
    const Engine::Vector2 before = content.AnchoredPosition();
    const float viewportY = scroll->Viewport.Get()->AnchoredPosition().y;
    // With the viewport at y 0, the item at y -600 and an offset of 50, the content goes to y 600
    // - 50 = 550.
    content.SetAnchoredPosition(Engine::Vector2(before.x, -(viewportY + buttonTransform.AnchoredPosition().y) - offsetY));
    const float target = scroll->VerticalNormalizedPosition();
    content.SetAnchoredPosition(before);
    scroll->SetVerticalNormalizedPosition(remembered);
    // An item near the end can ask for more scrolling than the list has; a result of -0.2 becomes
    // 0.
    return std::max(target, 0.0f);
}

} // namespace Game
