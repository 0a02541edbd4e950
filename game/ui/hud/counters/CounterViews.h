#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine {
class Image;
class Label;
class RectTransform;
struct Sprite;
} // namespace Engine

namespace Game {

// A run counter on the HUD: the count beside an icon whose scale pulses. The counter's own
// rectangle is what the layout slides in and out.
class BaseCounterView : public Engine::Behaviour<BaseCounterView> {
public:
    // Set when the canvas is built.
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::RectTransform> _iconTransform;
    Engine::Handle<Engine::RectTransform> _rectTransform;

    BaseCounterView() = default;
    BaseCounterView(const BaseCounterView&) = default;

    Engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    // The plain decimal count; the label is rewritten only when the count changes.
    void SetValue(int value);
    int ShownValue() const { return _value; }
    void SetIconScale(float scale);
    float IconScale() const;

    void OnCloned(const Engine::CloneMap& map) override;

private:
    int _value = 0;
    bool _written = false;
};

// The eggs counter; its icon follows the special monster mode.
class BallsCounterView : public Engine::Behaviour<BallsCounterView, BaseCounterView> {
public:
    Engine::Handle<Engine::Image> _image;

    BallsCounterView() = default;
    BallsCounterView(const BallsCounterView&) = default;

    // The sprite at its own size (none leaves the image as it is).
    void SetIcon(std::shared_ptr<Engine::Sprite> sprite);

    void OnCloned(const Engine::CloneMap& map) override;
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
