#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "game/shell/settings/features/RateUsSettings.h"
#include "game/shell/state/GameModel.h"

#include <memory>

namespace Review {
class ReviewClient;
}

namespace Game {

// Asks for the store's rating prompt on the load of the level whose counter is
// RateUsSettings.RequestOnLevel, outside the editor and while the phone has a network; what is
// asked is the platform's part (OnRateUsRequested). Keeps no state: a reload of that level asks
// again, and the store decides whether it shows anything.
class BaseRateUsController : public Corvane::Essence::Controller {
public:
    BaseRateUsController(std::shared_ptr<GameModel> model, std::shared_ptr<RateUsSettings> settings);

    bool IsRequestAvailable() const;

protected:
    virtual void OnRateUsRequested() = 0;

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<RateUsSettings> _settings;

private:
    void OnLevelLoaded();
};
REFLECT_TYPE(BaseRateUsController, Corvane::Essence::Controller);

// Android (and every build): in release builds, requests a review flow from the store's review
// client and launches it when granted; a refusal is logged as an error with its code's name.
class RateUsAndroidController : public BaseRateUsController {
public:
    RateUsAndroidController(std::shared_ptr<GameModel> model, std::shared_ptr<RateUsSettings> settings);
    ~RateUsAndroidController() override;

    Review::ReviewClient& ReviewManager() const { return *_reviewManager; }

protected:
    void OnRateUsRequested() override;

private:
    static Engine::Routine ReviewRoutine(std::shared_ptr<Review::ReviewClient> reviewManager);

    std::shared_ptr<Review::ReviewClient> _reviewManager;
};
REFLECT_TYPE(RateUsAndroidController, Game::BaseRateUsController);

// iOS: the prompt is left to the store's own rules; nothing is asked. No module binds it.
class RateUsIosController : public BaseRateUsController {
public:
    RateUsIosController(std::shared_ptr<GameModel> model, std::shared_ptr<RateUsSettings> settings);

protected:
    void OnRateUsRequested() override {}
};
REFLECT_TYPE(RateUsIosController, Game::BaseRateUsController);

} // namespace Game
