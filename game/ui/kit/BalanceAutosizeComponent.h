#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <array>

namespace Engine {
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

// The width of the gems balance plate: a fixed width per text length for 1 to 7 characters,
// else the text's width plus room for the icon, at least MinBarWidth.
class BalanceAutosizeComponent : public Engine::Behaviour<BalanceAutosizeComponent> {
public:
    static constexpr int WhiteSpaceSize = 130;
    static constexpr int MinBarWidth = 190;
    static constexpr std::array<int, 7> PredefinedSizes = {190, 190, 197, 222, 246, 274, 295};

    BalanceAutosizeComponent() = default;
    BalanceAutosizeComponent(const BalanceAutosizeComponent&) = default;

    Engine::Handle<Engine::Label> _valueText;
    Engine::Handle<Engine::RectTransform> _rectTransform;

    void Redraw();
    // The width for a text of n characters rendered `renderedWidth` wide.
    static float WidthFor(size_t characters, float renderedWidth);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
