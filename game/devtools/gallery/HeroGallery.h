#pragma once

#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/data/AnimationEnums.h"

#include <memory>

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine

namespace Game {

class CharacterView;
class ClipAnimationController;
class SettingsContainer;

// The default hero character alone, playing his eight clips in turn with the hero's own clip
// table (HeroSettings): the developers' look at the hero. The character's rectangle on screen is
// logged once ("[HeroGallery] character x0 y0 x1 y1", pixels from the lower left), and each clip
// as it starts ("[HeroGallery] clip <Trigger>").
class HeroGallery : public Engine::Behaviour<HeroGallery> {
public:
    // Each clip shows for this many frames (frames, so a screenshot after N frames always
    // catches the same clip).
    static constexpr int ClipFrames = 60;
    static constexpr float CameraFieldOfView = 30.0f;
    static inline const Engine::Color Background{0.10f, 0.11f, 0.14f, 1.0f};

    Engine::Handle<SettingsContainer> _settings;
    Engine::Handle<Engine::Camera> _camera;

    HeroGallery() = default;
    HeroGallery(const HeroGallery&) = delete;

    // The scene: the settings, the camera and light, and the gallery.
    static HeroGallery& BuildScene();

    bool IsReady() const { return _animations != nullptr; }
    AnimationTrigger CurrentClip() const;
    CharacterView* Character() const { return _character.Get(); }

    void Start() override;
    void Update() override;

private:
    void Build();
    void PlayCurrent();

    std::shared_ptr<Engine::GameObject> _template;
    Engine::Handle<CharacterView> _character;
    std::shared_ptr<ClipAnimationController> _animations;
    size_t _clipIndex = 0;
    int _clipFrames = 0;
};

} // namespace Game
