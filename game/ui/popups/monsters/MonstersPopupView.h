#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/events/Signal.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/ui/kit/HidableObject.h"

#include <memory>

namespace Engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Game {

class LoadableSpriteView;
class SimpleButton;

// One monster of the collection: its picture (loaded on demand) and its locked, unlocked and
// owned looks. Only an unlocked monster's button takes taps.
class MonstersPopupItemView : public Engine::Behaviour<MonstersPopupItemView> {
public:
    // Set when the template is built.
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<SimpleButton> _button;
    Engine::Handle<LoadableSpriteView> _loadableSpriteView;
    Engine::Handle<Engine::GameObject> _lockedState;
    Engine::Handle<Engine::GameObject> _unlockedState;
    Engine::Handle<Engine::GameObject> _ownedState;
    std::shared_ptr<Engine::Material> _normalMaterial;
    std::shared_ptr<Engine::Material> _lockedMaterial;

    // The monster it shows (set by the popup); Clicked carries it.
    MonsterType Type = MonsterType::Unknown;
    Corvane::Signals::Signal<MonsterType> Clicked;

    MonstersPopupItemView() = default;
    MonstersPopupItemView(const MonstersPopupItemView& other)
        : Behaviour(other), _image(other._image), _button(other._button), _loadableSpriteView(other._loadableSpriteView),
          _lockedState(other._lockedState), _unlockedState(other._unlockedState), _ownedState(other._ownedState),
          _normalMaterial(other._normalMaterial), _lockedMaterial(other._lockedMaterial), Type(other.Type) {}

    LoadableSpriteView* GetLoadableSpriteView() const { return _loadableSpriteView.Get(); }
    void SetState(MonsterProgressState state);
    MonsterProgressState State() const { return _state; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnClicked() { Clicked.Invoke(Type); }
    bool _isWired = false;
    MonsterProgressState _state = MonsterProgressState::Locked;
};
REFLECT_TYPE(MonstersPopupItemView);

// The collection: the items in a vertical scroll view, a close button and a full-screen button
// behind the panel, either of which closes it once its show animation is over.
class MonstersPopupView : public Engine::Behaviour<MonstersPopupView, HidableObject> {
public:
    // Set when the view is built.
    Engine::Handle<Engine::Transform> _buttonsContainer;
    Engine::Handle<SimpleButton> _closeButton;
    Engine::Handle<Engine::ScrollRect> _scrollRect;
    Engine::Handle<Engine::Button> _screenButton;

    Corvane::Signals::Signal<> CloseClicked;

    MonstersPopupView() = default;
    MonstersPopupView(const MonstersPopupView& other)
        : Behaviour(other), _buttonsContainer(other._buttonsContainer), _closeButton(other._closeButton),
          _scrollRect(other._scrollRect), _screenButton(other._screenButton) {}

    Engine::Transform* ButtonsContainer() const { return _buttonsContainer.Get(); }
    // The scroll view's vertical normalised position (1 is the top).
    float GetContentPosition() const;
    void SetContentPosition(float position);
    // The vertical normalised position that puts the item offsetY below the top of the list
    // (never below 0); the scroll view is left where it was.
    float GetTargetPosition(const Engine::RectTransform& buttonTransform, float offsetY);

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnClose();
    bool _isWired = false;
};
REFLECT_TYPE(MonstersPopupView, HidableObject);

} // namespace Game
