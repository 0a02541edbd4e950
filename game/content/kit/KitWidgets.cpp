/*
 * Assembles kit widgets as scene objects: each builder creates an object under the given parent,
 * places its rectangle, adds the components and wires them to each other through plain pointers.
 * The larger builders rest on the smaller ones, with Place setting the geometry and
 * SetUpPanelButton giving the buttons one common wiring. Sprites are loaded by path while a widget
 * is built, so they have to be registered before that.
 */
#include "game/content/kit/KitWidgets.h"

#include "engine/resources/Resources.h"

namespace Game::KitWidgets {
namespace {

std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) { return Engine::Resources::Load<Engine::Sprite>(path); }

} // namespace

Engine::GameObject& PopupRoot(const std::string& name, Engine::Transform& canvas, Engine::Color dim) {
    Engine::GameObject* root = Engine::GameObject::Create(name, &canvas);
    Engine::RectTransform& rect = Engine::RectTransform::Of(*root);
    // Anchors at opposite corners with no size delta make the root follow the canvas at any size.
    rect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    rect.SetSizeDelta(Engine::Vector2(0.0f));
    root->AddComponent<Engine::Image>()->SetColor(dim);
    root->SetActive(false);
    return *root;
}

Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 size, Engine::Vector2 position, Engine::Vector2 anchor) {
    auto& rect = Engine::RectTransform::Of(object);
    // Both anchors on one point make the size delta the size itself, independent of the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Label* Label(Engine::Transform& parent, const std::string& name, float fontSize, bool bold, Engine::Vector2 position,
                     Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    // A height of zero or less means one line: a font size of 60 gives 90.
    Place(*object, {size.x, size.y > 0.0f ? size.y : fontSize * 1.5f}, position);
    auto* label = object->AddComponent<Engine::Label>();
    label->FontSize = fontSize;
    label->Style = bold ? Engine::FontStyles::Bold : Engine::FontStyles::Normal;
    label->WordWrap = false;
    label->SetColor(LabelColor);
    label->SetText(name);
    return label;
}

LocalizedTextView* LocalizedLabel(Engine::Transform& parent, const std::string& id, float fontSize, bool bold,
                                  Engine::Vector2 position, Engine::Vector2 size) {
    Engine::Label* label = Label(parent, id, fontSize, bold, position, size);
    auto* view = label->GetGameObject().AddComponent<LocalizedTextView>();
    view->_id = id;
    view->_text = id;
    return view;
}

Engine::Image* Icon(Engine::Transform& parent, std::string_view sprite, Engine::Vector2 size, Engine::Vector2 position,
                    Engine::Color color, Engine::Vector2 anchor) {
    // The object takes the last part of the path, "Gear" for "Sprites/Kit/Gear". Without a slash,
    // rfind gives npos, adding 1 wraps to 0 and the whole path is the name.
    Engine::GameObject* object = Engine::GameObject::Create(std::string(sprite.substr(sprite.rfind('/') + 1)), &parent);
    Place(*object, size, position, anchor);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(Sprite(sprite));
    image->SetColor(color);
    // Lets a tap reach the button under the icon.
    image->RaycastTarget = false;
    return image;
}

// The image and the label must already exist, since the button keeps pointers to both.
void SetUpPanelButton(TextButton& button, Engine::Image& background, Engine::Label& label, std::string_view activeSprite,
                      int margin) {
    background.Type = Engine::ImageType::Sliced;
    background.SetSprite(Sprite(activeSprite));
    label.RaycastTarget = false;
    button._background = &background;
    button._enableStates = true;
    button._activeSprite = Sprite(activeSprite);
    button._selectedSprite = Sprite(KitSprites::PanelSelected);
    button._disabledSprite = Sprite(KitSprites::PanelDisabled);
    button._textField = &label;
    // The layout works on the background's own rectangle, so the panel itself widens with the
    // text.
    button._rectTransform = &background.GetRectTransform();
    button._isLayoutEnabled = true;
    button._marginLeft = margin;
    button._marginRight = margin;
}

CtaButton* VideoCtaButton(Engine::Transform& parent, const std::string& id, Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::Create("GetButton", &parent);
    Place(*object, {460.0f, 170.0f}, position);
    auto* background = object->AddComponent<Engine::Image>();
    Engine::Label* label = Label(object->GetTransform(), "GetLabel", 64.0f, true, {0.0f, 0.0f}, {900.0f, 96.0f});
    auto* cta = object->AddComponent<CtaButton>();
    // The active sprite is the selected one here, so this button looks the same in both states.
    SetUpPanelButton(*cta, *background, *label, KitSprites::PanelSelected, 56);
    auto* localized = object->AddComponent<LocalizedButtonView>();
    localized->_id = id;
    localized->_button = cta;
    cta->_iconSpacing = 16;
    // Anchored to the middle of the left edge, so the icon stays with that edge when the button's
    // width changes.
    cta->_videoIcon = Icon(object->GetTransform(), KitSprites::VideoCamera, {72.0f, 72.0f}, {0.0f, 0.0f}, Engine::Color::White(),
                           {0.0f, 0.5f});
    return cta;
}

TextButton* DeclineButton(Engine::Transform& parent, const std::string& id, Engine::Vector2 position) {
    // Uses the disabled panel as its active look, so the sprite alone does not tell the two states
    // apart.
    return PanelButton<TextButton>(parent, id, position, 120.0f, KitSprites::PanelDisabled, 0.0f, 56, 44.0f);
}

} // namespace Game::KitWidgets
