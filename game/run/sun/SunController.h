#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/scenery/SunView.h"
#include "game/shell/settings/gameplay/SunSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// Keeps the sun light turned with the road at the hero, and swings it between its default angle,
// the angle that lights the hero while he poses (character popup, monster upgrade screen) and the
// badges screen's angle.
class SunController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    SunController(SunView& view, std::shared_ptr<GameModel> model, std::shared_ptr<SunSettings> settings);

    // The inner rotation at once.
    void SetRotation(const Engine::Quaternion& rotation);
    void SetDefaultRotation();
    void SetBadgeRotation();
    // Each swing starts from its fixed angle, not from where the sun stands now.
    void DefaultToPosingRotation();
    void PosingToDefaultRotation();

    // Heading: the rig's yaw follows the road's rotation at the hero.
    void Update(float deltaTime) override;

private:
    void OnUpgradeStart();
    void OnUpgradeCompleted();
    void RotateSun(const Engine::Quaternion& from, const Engine::Quaternion& to);

    Engine::Handle<SunView> _view;
    std::shared_ptr<GameModel> _model;
    std::shared_ptr<SunSettings> _settings;
};
REFLECT_TYPE(SunController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
