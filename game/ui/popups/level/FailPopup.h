#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Object.h"
#include "framework/context/Updatable.h"
#include "framework/events/Signal.h"
#include "framework/popups/BasePopupController.h"
#include "game/shell/settings/interface/FailPopupSettings.h"
#include "game/ui/kit/HidableObject.h"
#include "game/ui/popups/standin/StandInPopupAnswers.h"

#include <memory>

namespace Engine {
class Button;
class Transform;
} // namespace Engine

namespace Game {

// The failure screen while the interface is hidden: a pulsing text over a full-screen button.
class FailPopupView : public Engine::Behaviour<FailPopupView, HidableObject> {
public:
    FailPopupView() = default;
    FailPopupView(const FailPopupView& other)
        : Behaviour(other), _textTransform(other._textTransform), _screenButton(other._screenButton) {}

    Engine::Handle<Engine::Transform> _textTransform;
    Engine::Handle<Engine::Button> _screenButton;

    Corvane::Signals::Signal<> ScreenClicked;

    void SetTextScale(float value);
    float TextScale() const;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnScreen() { ScreenClicked.Invoke(); }
    bool _isWired = false;
};

// "Fail": a tap anywhere restarts the level (LevelEvents.Restart); the popup does not hide
// itself, the restart clears every popup. StandInPopupAnswers may tap it one frame after the show.
class FailPopupController : public Corvane::Popups::BasePopupController<>, public Corvane::Essence::IUpdatable {
public:
    FailPopupController(FailPopupView& view, std::shared_ptr<FailPopupSettings> settings, std::shared_ptr<StandInPopupAnswers> answers);
    ~FailPopupController() override;

    void Update(float deltaTime) override;

protected:
    void OnPopupShown() override;
    void OnDispose() override;

private:
    void OnScreenClicked();
    void Unsubscribe();

    Engine::Handle<FailPopupView> _view;
    std::shared_ptr<FailPopupSettings> _settings;
    std::shared_ptr<StandInPopupAnswers> _answers;
};
REFLECT_TYPE(FailPopupController, Corvane::Popups::BasePopupController<>, Corvane::Essence::IUpdatable);

} // namespace Game
