#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Camera.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/content/views/CameraView.h"
#include "game/shell/data/CameraEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/CameraSettings.h"
#include "game/shell/state/GameModel.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace Game::Controllers::Gameplay {

// Films the level: maps the game's events to camera states (one virtual camera each, switched
// by priority in the CameraView), moves the pointer the running cameras follow along the road
// behind the hero at each physics step, glides the pointer to the arena, the boss or back onto
// the road, and adapts the running follow offset to the boss companion's growth on boss levels.
//
// The state table's rows are registered first, in their order, then the handlers, so for one
// event the rows switch the state before a handler (the arena glide, the gym camera) runs.
class CameraController : public Corvane::Essence::Controller, public Corvane::Essence::IFixedUpdatable {
public:
    // Screen width / height from which the character popup uses the tablet close-up.
    static constexpr float TabletAspectFactor = 0.69f;

    CameraController(Engine::Camera& camera, CameraView& view, std::shared_ptr<GameModel> model,
                     std::shared_ptr<CameraSettings> settings, Engine::CameraBrain& cameraBrain,
                     std::shared_ptr<RoadService> roadService);

    // Each physics step: the pointer by the state, then GameModel.CameraPosition.
    void FixedUpdate() override;

    GameCameraType CameraType() const { return _cameraType; }
    const Engine::Vector3& FollowOffset() const { return _followOffset; }
    const Engine::Vector2& Offset() const { return _offset; }
    float MonsterSize() const { return _monsterSize; }
    // A glide is moving the pointer.
    bool IsGliding() const { return _glide && !_glide->IsFinished(); }

    // The character popup's camera for a screen of that size.
    static GameCameraType CharacterCameraFor(int screenWidth, int screenHeight);

private:
    enum class GlideTarget { Arena, Boss, Road };

    // One row of the state table: an event switches to a state, on the listed level types only
    // (none listed: on every type).
    template <class E>
    void AddRow(const E& event, GameCameraType type, std::initializer_list<LevelType> levelTypes = {});
    bool IsLevelTypeIn(uint32_t levelTypes) const;

    void ChangeCamera(GameCameraType type);
    void Reset();
    void UpdateFollowOffset();
    void OnRevive();
    void OnCharacterPopupOpened();
    void OnBigBossBattleFailed();
    void TrySetGymCamera();
    void StartGlide(GlideTarget target);
    Engine::Routine Glide(GlideTarget target, float duration);
    // The glide's goal now; false when there is none (no arena left).
    bool GlideTargetPosition(GlideTarget target, Engine::Vector3& position) const;
    float GlideDuration(GlideTarget target) const;

    Engine::Camera& _camera;
    CameraView& _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<CameraSettings> _settings;
    Engine::CameraBrain& _cameraBrain;
    std::shared_ptr<RoadService> _roadService;
    float _monsterSize = 0.0f;
    Engine::Vector3 _followOffset{0.0f};
    Engine::Vector2 _offset{0.0f};
    GameCameraType _cameraType = GameCameraType::Idle;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _glide;
};
REFLECT_TYPE(CameraController, Corvane::Essence::Controller, Corvane::Essence::IFixedUpdatable);

} // namespace Game::Controllers::Gameplay
