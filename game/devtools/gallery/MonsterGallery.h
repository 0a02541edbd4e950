#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/MonsterEnums.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
}

namespace Game {

class MonsterEvolutionView;
class MonstersFactory;
class SettingsContainer;

// Every monster's three evolutions side by side in a grid, all at one scale, cycling through
// their six clips: the developers' look at the whole collection. It registers the monster
// content from the settings, loads every design's assets, builds the evolutions through the
// monsters factory and frames them with its camera; each cell's rectangle on screen is logged
// ("[MonsterGallery] cell <Type> <Size> x0 y0 x1 y1", pixels from the lower left).
class MonsterGallery : public Engine::Behaviour<MonsterGallery> {
public:
    // Each clip shows for this many frames (counted in frames, so a screenshot after N frames
    // always catches the same clip, whatever the clock).
    static constexpr int ClipFrames = 90;
    static constexpr float CameraFieldOfView = 10.0f;
    static inline const Engine::Color Background{0.10f, 0.11f, 0.14f, 1.0f};
    static constexpr AnimationTrigger ClipCycle[] = {AnimationTrigger::Idle,      AnimationTrigger::Running,
                                                     AnimationTrigger::Attack,    AnimationTrigger::BattleCry,
                                                     AnimationTrigger::Damage,    AnimationTrigger::Dying};

    struct Cell {
        MonsterType Type = MonsterType::Unknown;
        MonsterSize Size = MonsterSize::Small;
        Engine::Handle<MonsterEvolutionView> View;
        Engine::Vector3 WorldMin{0.0f}; // lower left of the cell in the grid's plane
        Engine::Vector3 WorldMax{0.0f};
    };

    // Set when the scene is built.
    Engine::Handle<SettingsContainer> _settings;
    Engine::Handle<Engine::Camera> _camera;

    MonsterGallery() = default;
    MonsterGallery(const MonsterGallery&) = delete;

    bool IsReady() const { return _isReady; }
    const std::vector<Cell>& Cells() const { return _cells; }
    AnimationTrigger CurrentClip() const { return ClipCycle[_clipIndex]; }

    // The scene: the settings, the camera and light, and the gallery.
    static MonsterGallery& BuildScene();

    void Start() override;
    void Update() override;

private:
    static Engine::Routine BuildRoutine(Engine::Handle<MonsterGallery> self);
    void Layout();

    std::unique_ptr<MonstersFactory> _factory;
    std::vector<Cell> _cells;
    bool _isReady = false;
    size_t _clipIndex = 0;
    int _clipFrames = 0;
};

} // namespace Game
