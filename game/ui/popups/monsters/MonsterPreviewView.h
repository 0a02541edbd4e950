#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Game {

// The next locked monster's picture on the win popup with its unlock progress in percent; the
// picture's material greys the part above the progress.
class MonsterPreviewView : public Engine::Behaviour<MonsterPreviewView> {
public:
    static constexpr const char* Format = "{0}%";

    // Set when the view is built.
    Engine::Handle<Engine::Label> _percentText;
    Engine::Handle<Engine::Image> _image;

    MonsterPreviewView() = default;
    MonsterPreviewView(const MonsterPreviewView& other) : Behaviour(other), _percentText(other._percentText), _image(other._image) {}

    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    // The label shows value (clamped to 0..1) in whole percent, halves to the even one, rewritten
    // only when the number changes (or forced); the material's Fill takes the value as given.
    void SetProgress(float value, bool forced);
    int LastProgress() const { return _lastProgress; }
    void SetVisible(bool visible);

    void OnCloned(const Engine::CloneMap& map) override;

    // The percentage SetProgress writes for a value.
    static int Percent(float value);

private:
    int _lastProgress = -1;
};
REFLECT_TYPE(MonsterPreviewView);

} // namespace Game
