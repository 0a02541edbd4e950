#include "game/content/kit/KitWidgets.h"

#include "engine/resources/Resources.h"

namespace Game::KitWidgets {
namespace {

std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) { return Engine::Resources::Load<Engine::Sprite>(path); }

} // namespace

Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 size, Engine::Vector2 position, Engine::Vector2 anchor) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Label* Label(Engine::Transform& parent, const std::string& name, float fontSize, bool bold, Engine::Vector2 position,
                     Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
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
    Engine::GameObject* object = Engine::GameObject::Create(std::string(sprite.substr(sprite.rfind('/') + 1)), &parent);
    Place(*object, size, position, anchor);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(Sprite(sprite));
    image->SetColor(color);
    image->RaycastTarget = false;
    return image;
}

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
    button._rectTransform = &background.GetRectTransform();
    button._isLayoutEnabled = true;
    button._marginLeft = margin;
    button._marginRight = margin;
}

} // namespace Game::KitWidgets
