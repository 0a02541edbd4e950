#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"
#include "game/shell/data/LevelEnums.h"

namespace Engine {
class MeshRenderer;
class SplineComponent;
} // namespace Engine

namespace Game {

// The level's root in the scene: the road's spline and the renderer of the road strip built along
// it. A level from data gives the road a copy of its spline, so whatever the run does to the road
// (the level controller lengthens it past the arena) never reaches the authored data. In editor
// mode the level controller plays what is laid out under this root instead, with these fields.
class LevelView : public Engine::Behaviour<LevelView> {
public:
    // Set when the scene is built.
    bool _isEditorMode = false;
    int _levelID = 0;
    int _maxSquadSize = 3;
    Game::LevelType _levelType = Game::LevelType::Regular;
    bool _isTutorial = false;
    bool _isVexlingsMode = false;
    Engine::Handle<Engine::SplineComponent> _spline;
    Engine::Handle<Engine::MeshRenderer> _splineMesh;

    LevelView() = default;
    LevelView(const LevelView&) = default;

    bool IsEditorMode() const { return _isEditorMode; }
    int LevelID() const { return _levelID; }
    int MaxSquadSize() const { return _maxSquadSize; }
    Game::LevelType LevelType() const { return _levelType; }
    bool IsTutorial() const { return _isTutorial; }
    bool IsVexlingsMode() const { return _isVexlingsMode; }
    Engine::SplineComponent* Spline() const { return _spline.Get(); }

    // The road takes a deep copy of the spline.
    void SetSpline(const Engine::Spline& spline);
    // A new spline of the same type, sample rate, closed and average-direction flags, with a copy
    // of every point.
    static Engine::Spline DuplicateSpline(const Engine::Spline& spline);
    // Shows or hides the road strip.
    void ToggleMesh(bool value);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
