#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "framework/events/Signal.h"

#include <string>

namespace Engine {
class Button;
class Label;
class Transform;
} // namespace Engine

namespace Game {

// A plain panel on the game canvas: a caption and up to two buttons, all primitives. It stands
// in for a popup until the real one lands; each popup has its own view type so the context can
// bind them apart.
class StandInPopupView : public Engine::Behaviour<StandInPopupView> {
public:
    // Set when the scene is built.
    Engine::Handle<Engine::Label> _caption;
    Engine::Handle<Engine::Button> _acceptButton;
    Engine::Handle<Engine::Label> _acceptLabel;
    Engine::Handle<Engine::Button> _declineButton;
    Engine::Handle<Engine::Label> _declineLabel;

    StandInPopupView() = default;
    StandInPopupView(const StandInPopupView&) = default;

    Corvane::Signals::Signal<> AcceptClicked;
    Corvane::Signals::Signal<> DeclineClicked;

    void Show(const std::string& caption, const std::string& accept, const std::string& decline = {});
    const std::string& Caption() const;

    // Builds the panel with its caption and buttons under the canvas, inactive.
    template <class T>
    static T& Build(const char* name, Engine::Transform& canvas) {
        return static_cast<T&>(BuildInto(*CreatePanel(name, canvas).template AddComponent<T>()));
    }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    static Engine::GameObject& CreatePanel(const char* name, Engine::Transform& canvas);
    static StandInPopupView& BuildInto(StandInPopupView& view);
    void OnAccept() { AcceptClicked.Invoke(); }
    void OnDecline() { DeclineClicked.Invoke(); }
};

class MonstersUpgradeStandInPopupView : public Engine::Behaviour<MonstersUpgradeStandInPopupView, StandInPopupView> {};

} // namespace Game
