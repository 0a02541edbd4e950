#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Camera.h"
#include "framework/context/Controller.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Game {

// A skippable audio ad at the first level start and every second one after it (never after
// no-ads), stopped at a restart, a level load and an interstitial.
class AudioAdsController : public Corvane::Essence::Controller {
public:
    static constexpr int SkipAfterSeconds = 5;

    AudioAdsController(std::shared_ptr<GameModel> model, Engine::Camera& camera);

    bool IsAdRequested() const { return _adRequested; }
    bool IsCapMode() const { return _capMode; }

private:
    void OnLevelStarted();
    void StopAd();

    std::shared_ptr<GameModel> _model;
    bool _adRequested = false;
    bool _capMode = false;
};
REFLECT_TYPE(AudioAdsController, Corvane::Essence::Controller);

} // namespace Game
