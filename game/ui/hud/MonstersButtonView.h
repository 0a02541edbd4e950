#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/ui/hud/HudButtonView.h"

namespace Engine {
class Label;
}

namespace Game {

// The monsters button, with a badge counting the monsters that wait to be bought.
class MonstersButtonView : public Engine::Behaviour<MonstersButtonView, HudButtonView> {
public:
    static constexpr int CachedCounts = 1000;

    // Set when the view is built.
    Engine::Handle<Engine::GameObject> _indicator;
    Engine::Handle<Engine::Label> _indicatorText;

    MonstersButtonView() = default;
    MonstersButtonView(const MonstersButtonView&) = default;

    // The badge with the number above 0, no badge otherwise.
    void SetCounter(int count);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    // The decimal texts of 0..999, made once, so a count changes no string storage.
    static const std::string& CountText(int count);
};

} // namespace Game
