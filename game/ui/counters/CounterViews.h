#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
class Label;
class RectTransform;
} // namespace Engine

namespace Game {

// A run counter on the HUD: a label with the count and an icon whose scale pulses. For now the
// icon is the label's caption; the HUD kit brings the sprites and the slide-in layout.
class BaseCounterView : public Engine::Behaviour<BaseCounterView> {
public:
    // Set when the canvas is built.
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::RectTransform> _iconTransform;
    Engine::Handle<Engine::RectTransform> _rectTransform;
    // Written before the count ("Gems 12").
    std::string Caption;

    BaseCounterView() = default;
    BaseCounterView(const BaseCounterView&) = default;

    Engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    // The plain decimal count.
    void SetValue(int value);
    int ShownValue() const { return _value; }
    void SetIconScale(float scale);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    int _value = 0;
};

// The eggs counter; in the special monster mode its icon is the vexball's.
class BallsCounterView : public Engine::Behaviour<BallsCounterView, BaseCounterView> {
public:
    BallsCounterView() = default;
    BallsCounterView(const BallsCounterView&) = default;

    // The caption that stands for the icon (the settings' icon sprite names come with the HUD kit).
    void SetIcon(bool isVexball);
    bool IsVexballIcon() const { return _isVexball; }

private:
    bool _isVexball = false;
};

class EnergyCounterView : public Engine::Behaviour<EnergyCounterView, BaseCounterView> {
public:
    EnergyCounterView() = default;
    EnergyCounterView(const EnergyCounterView&) = default;
};

class GemsCounterView : public Engine::Behaviour<GemsCounterView, BaseCounterView> {
public:
    GemsCounterView() = default;
    GemsCounterView(const GemsCounterView&) = default;
};

class KeysCounterView : public Engine::Behaviour<KeysCounterView, BaseCounterView> {
public:
    KeysCounterView() = default;
    KeysCounterView(const KeysCounterView&) = default;
};

} // namespace Game
