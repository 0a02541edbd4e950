#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/HidableObject.h"

#include <cstdint>

namespace Corvane::Formatters {
class LongFormatter;
}

namespace Engine {
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

class BalanceAutosizeComponent;

// The gems balance plate: the balance's text beside the gem icon, the plate as wide as the text
// needs. The text is rewritten (and the width worked out again) only when the value changes.
class GemsBalanceView : public Engine::Behaviour<GemsBalanceView, HidableObject> {
public:
    Engine::Handle<Engine::Label> _valueText;
    Engine::Handle<BalanceAutosizeComponent> _autosizeComponent;
    Engine::Handle<Engine::RectTransform> _iconTransform;

    GemsBalanceView() = default;
    GemsBalanceView(const GemsBalanceView&) = default;

    // The icon's world position (where reward gems fly to); the plate's own without an icon.
    Engine::Vector3 IconPosition() const;
    // The formatted value (the plain decimal text without a formatter).
    void SetValue(int64_t value, const Corvane::Formatters::LongFormatter* formatter);
    int64_t Value() const { return _value; }
    void SetIconScale(float scale);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    int64_t _value = -1;
};

} // namespace Game
