#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/HidableObject.h"

#include <string>

namespace Engine {
class Label;
}

namespace Game {

// The level caption ("LEVEL 3") at the top of the HUD.
class LevelNumberView : public Engine::Behaviour<LevelNumberView, HidableObject> {
public:
    Engine::Handle<Engine::Label> _textField;

    LevelNumberView() = default;
    LevelNumberView(const LevelNumberView&) = default;

    // Written upper-cased.
    void SetText(const std::string& text);
    const std::string& Text() const;

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
