#pragma once

namespace Corvane::DataTypes {

// A mutable float shared by reference: the target of the float-value tweens.
class FloatValue {
public:
    explicit FloatValue(float value = 0.0f) : Value(value) {}

    void SetValue(float value) { Value = value; }

    float Value;
};

// A mutable int shared by reference.
class IntValue {
public:
    explicit IntValue(int value = 0) : Value(value) {}

    int Value;
};

} // namespace Corvane::DataTypes
