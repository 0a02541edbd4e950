#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"
#include "game/ui/kit/HidableObject.h"

namespace Engine {
class Image;
}

namespace Game {

class SimpleButton;
class SimpleCtaButton;

// The squad's evolution offer before the last fight: the evolve button (a video, or free) and
// the fight button.
class MonstersUpgradePopupView : public Engine::Behaviour<MonstersUpgradePopupView, HidableObject> {
public:
    // How much brighter the greyed evolve button is drawn.
    static constexpr float ButtonBrightness = 1.35f;

    // Set when the view is built.
    Engine::Handle<SimpleButton> _buttonFight;
    Engine::Handle<SimpleCtaButton> _evolveButton;
    Engine::Handle<Engine::Image> _evolveButtonImage;
    Engine::Handle<Engine::GameObject> _videoIcon;

    Corvane::Signals::Signal<> FightClicked;

    MonstersUpgradePopupView() = default;
    MonstersUpgradePopupView(const MonstersUpgradePopupView& other)
        : Behaviour(other), _buttonFight(other._buttonFight), _evolveButton(other._evolveButton),
          _evolveButtonImage(other._evolveButtonImage), _videoIcon(other._videoIcon) {}

    SimpleCtaButton* EvolveButton() const { return _evolveButton.Get(); }
    // Free: no video asked, no video icon.
    void SetFreeMode(bool isFree);
    // Disabled, the button takes no presses and is drawn grey and brightened; enabled, in its
    // own colours (Brightness 1: the UI material multiplies by it, so 0 would draw it black).
    void SetEvolveEnabled(bool value);
    bool IsEvolveEnabled() const;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnFight() { FightClicked.Invoke(); }
    bool _isWired = false;
};
REFLECT_TYPE(MonstersUpgradePopupView, HidableObject);

} // namespace Game
