/*
 * Builds a centred panel from engine primitives and turns clicks on its two buttons into the
 * AcceptClicked and DeclineClicked signals. The header's Build runs CreatePanel, adds the view
 * component and passes it to BuildInto, which fills the handles. Show then writes the texts and
 * activates the object, and the first activation leads to Awake, which wires the buttons. The
 * handles must therefore be filled before the first Show.
 */
#include "game/ui/popups/standin/StandInPopupView.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Game {

namespace {

const Engine::Color PanelColor{0.10f, 0.12f, 0.18f, 0.92f};
const Engine::Color AcceptColor{0.20f, 0.65f, 0.30f, 1.0f};
const Engine::Color DeclineColor{0.45f, 0.45f, 0.50f, 1.0f};
constexpr float PanelWidth = 640.0f;
constexpr float PanelHeight = 420.0f;
constexpr float ButtonWidth = 260.0f;
constexpr float ButtonHeight = 96.0f;

// Both anchors sit at the parent's centre, so the size delta is the full size and the position is
// an offset from that centre, independent of the parent's own size.
Engine::RectTransform& Place(Engine::RectTransform& rect, const Engine::Vector2& position, const Engine::Vector2& size) {
    rect.SetAnchors(Engine::Vector2(0.5f), Engine::Vector2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Label* AddLabel(const char* name, Engine::Transform& parent, const Engine::Vector2& position,
                        const Engine::Vector2& size, float fontSize) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* label = object->AddComponent<Engine::Label>();
    label->FontSize = fontSize;
    // A button's label is as large as the button, so it takes no pointer hits and leaves them to
    // the image beneath.
    label->RaycastTarget = false;
    Place(label->GetRectTransform(), position, size);
    return label;
}

Engine::Button* AddButton(const char* name, Engine::Transform& parent, float x, const Engine::Color& color,
                          Engine::Handle<Engine::Label>& label) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    // The height works out as -420 / 2 + 96 = -114, so the button spans -162 to -66 and keeps 48
    // units above the panel's bottom edge at -210.
    Place(image->GetRectTransform(), Engine::Vector2(x, -PanelHeight / 2 + ButtonHeight), Engine::Vector2(ButtonWidth, ButtonHeight));
    label = Engine::Handle<Engine::Label>(
        AddLabel("Label", object->GetTransform(), Engine::Vector2(0.0f), Engine::Vector2(ButtonWidth, ButtonHeight), 36.0f));
    return object->AddComponent<Engine::Button>();
}

} // namespace

Engine::GameObject& StandInPopupView::CreatePanel(const char* name, Engine::Transform& canvas) {
    Engine::GameObject* panel = Engine::GameObject::Create(name, &canvas);
    auto* image = panel->AddComponent<Engine::Image>();
    image->SetColor(PanelColor);
    Place(image->GetRectTransform(), Engine::Vector2(0.0f), Engine::Vector2(PanelWidth, PanelHeight));
    // Must happen before Build adds the view: on an active object Awake could run while the button
    // handles are still empty, and no click would be wired.
    panel->SetActive(false);
    return *panel;
}

StandInPopupView& StandInPopupView::BuildInto(StandInPopupView& view) {
    Engine::Transform& panel = view.GetTransform();
    // Centred at 105 with a height of 210, the caption fills the panel's upper half, from 0 to
    // 210, clear of the buttons.
    view._caption = Engine::Handle<Engine::Label>(AddLabel("Caption", panel, Engine::Vector2(0.0f, PanelHeight / 4),
                                                          Engine::Vector2(PanelWidth - 40.0f, PanelHeight / 2), 48.0f));
    // The centre is at 260 / 2 + 20 = 150, so this button spans 20 to 280; the decline button
    // mirrors it, leaving a gap of 40.
    view._acceptButton =
        Engine::Handle<Engine::Button>(AddButton("AcceptButton", panel, ButtonWidth / 2 + 20.0f, AcceptColor, view._acceptLabel));
    view._declineButton = Engine::Handle<Engine::Button>(
        AddButton("DeclineButton", panel, -ButtonWidth / 2 - 20.0f, DeclineColor, view._declineLabel));
    // Its buttons are wired when the panel first wakes, at its first show.
    return view;
}

void StandInPopupView::Awake() {
    if (Engine::Button* button = _acceptButton.Get()) button->OnClick.AddListener([this] { OnAccept(); });
    if (Engine::Button* button = _declineButton.Get()) button->OnClick.AddListener([this] { OnDecline(); });
}

// The listeners are lambdas holding this view's raw pointer, so they must go with it. The whole
// list is cleared, including handlers that others added to these buttons.
void StandInPopupView::OnDestroy() {
    if (Engine::Button* button = _acceptButton.Get()) button->OnClick.RemoveAllListeners();
    if (Engine::Button* button = _declineButton.Get()) button->OnClick.RemoveAllListeners();
}

void StandInPopupView::Show(const std::string& caption, const std::string& accept, const std::string& decline) {
    if (Engine::Label* label = _caption.Get()) label->SetText(caption);
    if (Engine::Label* label = _acceptLabel.Get()) label->SetText(accept);
    if (Engine::Label* label = _declineLabel.Get()) label->SetText(decline);
    // An empty decline text leaves a single button; a later Show with a text brings the second one
    // back.
    if (Engine::Button* button = _declineButton.Get()) button->GetGameObject().SetActive(!decline.empty());
    GetGameObject().SetActive(true);
}

const std::string& StandInPopupView::Caption() const {
    // Static, so the returned reference stays valid when the label is gone.
    static const std::string none;
    const Engine::Label* label = _caption.Get();
    return label ? label->Text() : none;
}

// The copied handles still name the source's children; without the remap a clone would write its
// texts into the original panel.
void StandInPopupView::OnCloned(const Engine::CloneMap& map) {
    _caption = map.Remap(_caption);
    _acceptButton = map.Remap(_acceptButton);
    _acceptLabel = map.Remap(_acceptLabel);
    _declineButton = map.Remap(_declineButton);
    _declineLabel = map.Remap(_declineLabel);
}

} // namespace Game
