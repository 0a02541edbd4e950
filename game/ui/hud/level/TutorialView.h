#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/data/LevelEnums.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Game {


// The hand hints of a level: a hand swinging left and right (steer) before the run and a
// tapping hand with its pulsing touch point at the chest. The hands move on unscaled time.
class TutorialView : public Engine::Behaviour<TutorialView> {
public:
    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<Engine::GameObject> _movingTutorial;
    Engine::Handle<Engine::GameObject> _tappingTutorial;
    Engine::Handle<Engine::RectTransform> _movingHandTransform;
    float _movingSpeed = 0.0f;
    float _movingAmplitude = 0.0f;
    Engine::Handle<Engine::RectTransform> _tappingHandTransform;
    Engine::Handle<Engine::RectTransform> _tappingPointTransform;
    float _tappingSpeed = 0.0f;
    float _tappingFingerAmplitude = 0.0f;
    float _tappingPointAmplitude = 0.0f;

    TutorialView() = default;
    TutorialView(const TutorialView&) = default;

    TutorialType Type() const { return _type; }
    // Records the type and shows its hand only.
    void SetType(TutorialType type);
    void SetAlpha(float alpha);
    float Alpha() const;

    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    TutorialType _type = TutorialType::None;
};

} // namespace Game
