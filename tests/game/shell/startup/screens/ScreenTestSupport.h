#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/devtools/widgets/Switcher.h"
#include "game/ui/kit/TextButton.h"

namespace ScreenTest {

// A text button with a label, as the screens' content has them.
inline Game::TextButton* Button(Engine::Transform& parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* background = object->AddComponent<Engine::Image>();
    Engine::GameObject* labelObject = Engine::GameObject::Create("Label", &object->GetTransform());
    auto* button = object->AddComponent<Game::TextButton>();
    button->_background = background;
    button->_textField = labelObject->AddComponent<Engine::Label>();
    button->_enableAnimation = false;
    return button;
}

inline Game::Switcher* Switch(Engine::Transform& parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* image = object->AddComponent<Engine::Image>();
    auto* made = object->AddComponent<Game::Switcher>();
    made->_image = image;
    made->_rectTransform = &image->GetRectTransform();
    return made;
}

// A press and release on the button, as the toolkit delivers them.
inline void Click(Game::SimpleButton& button) {
    Engine::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
}

} // namespace ScreenTest
