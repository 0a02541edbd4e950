#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/kit/HidableObject.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Label;
class Material;
class RectTransform;
struct Sprite;
} // namespace Engine

namespace Game {

// One point of the levels row: an outer rectangle around the inner one that carries the image
// (the level type's sprite), the level's number and a boss caption.
class LevelsProgressPointView : public Engine::Behaviour<LevelsProgressPointView> {
public:
    Engine::Handle<Engine::RectTransform> _outerTransform;
    Engine::Handle<Engine::RectTransform> _innerTransform;
    Engine::Handle<Engine::Label> _numberText;
    Engine::Handle<Engine::GameObject> _bossText;
    Engine::Handle<Engine::Image> _image;

    LevelsProgressPointView() = default;
    LevelsProgressPointView(const LevelsProgressPointView& other)
        : Behaviour(other), _outerTransform(other._outerTransform), _innerTransform(other._innerTransform),
          _numberText(other._numberText), _bossText(other._bossText), _image(other._image) {}

    Engine::RectTransform* InnerTransform() const { return _innerTransform.Get(); }
    // The sprite at its own size; the outer rectangle takes the inner one's size and the inner
    // scale goes back to 1.
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    // Passed levels in full colour, the ones ahead grey and lighter. The image gets its own
    // material the first time.
    void SetPassed(bool passed);
    void SetNumber(int number);
    void SetNumberEnabled(bool enabled);
    void SetBossTextEnabled(bool enabled);
    // The material values last written (tests).
    float Grayscale() const;
    float Brightness() const;

    void OnCloned(const Engine::CloneMap& map) override;
};

// The row of level points around the current level.
class LevelsProgressView : public Engine::Behaviour<LevelsProgressView, HidableObject> {
public:
    std::vector<Engine::Handle<LevelsProgressPointView>> _points;

    LevelsProgressView() = default;
    LevelsProgressView(const LevelsProgressView&) = default;

    size_t PointCount() const { return _points.size(); }
    LevelsProgressPointView* GetPoint(size_t index) const {
        return index < _points.size() ? _points[index].Get() : nullptr;
    }

    void OnCloned(const Engine::CloneMap& map) override {
        HidableObject::OnCloned(map);
        for (Engine::Handle<LevelsProgressPointView>& point : _points) point = map.Remap(point);
    }
};

} // namespace Game
