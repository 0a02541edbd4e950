#pragma once

#include "framework/animation/tweens/TweenSingleBase.h"
#include "framework/animation/tweens/TweenValues.h"

#include "engine/scene/Object.h"
#include "engine/ui/Label.h"

#include <cstdint>

// Counters printed into a label: the number climbs from Start to End, rounded up, and the text is only
// rebuilt when the printed number changes. The ratio is clamped, so an overshooting easing never
// prints a number past End.

namespace Corvane::Animation {

namespace Detail {

class TweenNumericTextBase : public Base::TweenSingleBase {
public:
    Engine::Label* Target() const { return _text.Get(); }
    void SetTarget(Engine::Label* text) { _text = text; }

    Engine::GameObject* GetSceneObject() const override;
    void OnCloned(const Engine::CloneMap& map) override { _text = map.Remap(_text); }

protected:
    TweenNumericTextBase() = default;
    TweenNumericTextBase(const TweenNumericTextBase&) = default;

    // Prints value unless it is the number printed last.
    void Print(int64_t value);

private:
    Engine::Handle<Engine::Label> _text;
    int64_t _prevPrintedValue = -1;
};

} // namespace Detail

// 32-bit counts, computed in single precision as the designers tuned them.
class TweenNumericTextInt : public Engine::Behaviour<TweenNumericTextInt, Detail::TweenNumericTextBase> {
public:
    const DataTypes::TweenIntValue& Value() const { return _value; }
    void SetValue(int32_t start, int32_t end) { _value = {start, end}; }

    // ceiling(Start + clamp01(ratio) x (End - Start)) in single precision, saturated to 32 bits.
    int32_t GetPrintedValue(float ratio) const;

protected:
    void UpdateValue(float ratio) override;

private:
    DataTypes::TweenIntValue _value;
};

// 64-bit amounts (gem balances), computed in double precision from the exact integer ends, so that
// amounts beyond 2^24 count and end exactly.
class TweenNumericTextLong : public Engine::Behaviour<TweenNumericTextLong, Detail::TweenNumericTextBase> {
public:
    const DataTypes::TweenLongValue& Value() const { return _value; }
    void SetValue(int64_t start, int64_t end) { _value = {start, end}; }

    // Start + ceiling(clamp01(ratio) x (End - Start)), never past End.
    int64_t GetPrintedValue(float ratio) const;

protected:
    void UpdateValue(float ratio) override;

private:
    DataTypes::TweenLongValue _value;
};

} // namespace Corvane::Animation
