#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/kit/KitSprites.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/TextButton.h"

#include <string>
#include <string_view>

namespace Game {

// Builders of kit widgets for content made in code (the galleries, the HUD): positions are
// canvas units from the anchor (the parent's centre unless given). The kit sprites must be
// registered (KitSprites::Register).
namespace KitWidgets {

inline const Engine::Color LabelColor = Engine::Color::White();

// A popup's root on the canvas: a full-screen layer of `dim` that takes every tap under the
// popup's panel, inactive until the popup shows.
Engine::GameObject& PopupRoot(const std::string& name, Engine::Transform& canvas, Engine::Color dim);

// A rectangle of the given size at a point of its parent.
Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 size, Engine::Vector2 position,
                             Engine::Vector2 anchor = {0.5f, 0.5f});

// A white label, one line, its authored text its name; height 1.5 font sizes unless given.
Engine::Label* Label(Engine::Transform& parent, const std::string& name, float fontSize, bool bold, Engine::Vector2 position,
                     Engine::Vector2 size = {1000.0f, 0.0f});

// A label whose text the localization service fills by id.
LocalizedTextView* LocalizedLabel(Engine::Transform& parent, const std::string& id, float fontSize, bool bold,
                                  Engine::Vector2 position, Engine::Vector2 size = {1000.0f, 0.0f});

// An image of a kit sprite (no raycast target).
Engine::Image* Icon(Engine::Transform& parent, std::string_view sprite, Engine::Vector2 size, Engine::Vector2 position,
                    Engine::Color color = Engine::Color::White(), Engine::Vector2 anchor = {0.5f, 0.5f});

// Sets up a text button (or any kind derived from it) on `object`: a sliced panel background
// with the three state sprites, a bold label `labelY` above the centre, the width following the
// label with equal margins.
void SetUpPanelButton(TextButton& button, Engine::Image& background, Engine::Label& label, std::string_view activeSprite,
                      int margin);

// A panel button named after its text id, with its LocalizedButtonView.
template <class T>
T* PanelButton(Engine::Transform& parent, const std::string& id, Engine::Vector2 position, float height,
               std::string_view activeSprite = KitSprites::PanelActive, float labelY = 0.0f, int margin = 56,
               float fontSize = 60.0f) {
    Engine::GameObject* object = Engine::GameObject::Create(id + "Button", &parent);
    Place(*object, {400.0f, height}, position);
    auto* background = object->template AddComponent<Engine::Image>();
    Engine::Label* label = Label(object->GetTransform(), id + "Label", fontSize, true, {0.0f, labelY}, {900.0f, fontSize * 1.5f});
    auto* button = object->template AddComponent<T>();
    SetUpPanelButton(*button, *background, *label, activeSprite, margin);
    auto* view = object->template AddComponent<LocalizedButtonView>();
    view->_id = id;
    view->_button = button;
    return button;
}

// A panel button of kind T named `name`, showing `text` (localized by `id` unless `id` is empty).
template <class T>
T& TextPanelButton(Engine::Transform& parent, const std::string& name, const std::string& id, const std::string& text,
                   Engine::Vector2 position, float height, std::string_view activeSprite = KitSprites::PanelActive,
                   float fontSize = 60.0f, float labelY = 0.0f) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    Place(*object, {400.0f, height}, position);
    auto* background = object->template AddComponent<Engine::Image>();
    Engine::Label* label = Label(object->GetTransform(), name + "Label", fontSize, true, {0.0f, labelY}, {900.0f, fontSize * 1.5f});
    label->SetText(text);
    auto* button = object->template AddComponent<T>();
    SetUpPanelButton(*button, *background, *label, activeSprite, 56);
    button->_text = text;
    if (!id.empty()) {
        auto* view = object->template AddComponent<LocalizedButtonView>();
        view->_id = id;
        view->_button = button;
    }
    return *button;
}

// The call-to-action of a video offer: "GetButton", labelled by `id`, with the video camera at
// its left while a video is due.
CtaButton* VideoCtaButton(Engine::Transform& parent, const std::string& id, Engine::Vector2 position);

// The dimmed, smaller button that turns an offer down (its text id also names it).
TextButton* DeclineButton(Engine::Transform& parent, const std::string& id, Engine::Vector2 position);

} // namespace KitWidgets
} // namespace Game
