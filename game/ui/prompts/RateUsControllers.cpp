/*
 * Checks each loaded level against the configured one and, when it matches, hands over to the
 * platform's OnRateUsRequested. On Android this starts a routine with two waits: first for the
 * review request, then for the launch that uses the request's result.
 */
#include "game/ui/prompts/RateUsControllers.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/native/NativeBridge.h"
#include "engine/routines/Waits.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/App.h"
#include "platform/review/ReviewClient.h"

#include <string>
#include <utility>

namespace Game {

BaseRateUsController::BaseRateUsController(std::shared_ptr<GameModel> model, std::shared_ptr<RateUsSettings> settings)
    : _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(Events::LevelEvents::Loaded, this, &BaseRateUsController::OnLevelLoaded);
}

bool BaseRateUsController::IsRequestAvailable() const {
    // The level must match exactly. With RequestOnLevel at 5, levels 4 and 6 ask nothing, so a
    // load of level 5 without network is not made up for on level 6.
    return !Engine::Application::IsEditor() && _model->LevelNumber() == _settings->RequestOnLevel &&
           Engine::NativeBridge::IsInternetReachable();
}

void BaseRateUsController::OnLevelLoaded() {
    if (IsRequestAvailable()) OnRateUsRequested();
}

RateUsAndroidController::RateUsAndroidController(std::shared_ptr<GameModel> model, std::shared_ptr<RateUsSettings> settings)
    : BaseRateUsController(std::move(model), std::move(settings)), _reviewManager(std::make_shared<Review::ReviewClient>()) {}

RateUsAndroidController::~RateUsAndroidController() = default;

void RateUsAndroidController::OnRateUsRequested() {
    if (!App::IsReleaseVersion()) return;
    StartCoroutine(ReviewRoutine(_reviewManager));
}

// Static, with the client passed by value: the coroutine's frame owns its own reference and needs
// nothing from the controller while it is suspended.
Engine::Routine RateUsAndroidController::ReviewRoutine(std::shared_ptr<Review::ReviewClient> reviewManager) {
    std::shared_ptr<Review::ReviewOperation> request = reviewManager->RequestReviewFlow();
    Engine::WaitUntil requested([request] { return request->IsDone(); });
    co_await requested;
    // Checked before Info is used, so a failed request ends here and never reaches the launch.
    if (request->Error() != Review::ReviewErrorCode::NoError) {
        Engine::Log::Error(std::string("[RateUs] ") + Review::ToString(request->Error()));
        co_return;
    }
    std::shared_ptr<Review::ReviewOperation> launch = reviewManager->LaunchReviewFlow(request->Info());
    Engine::WaitUntil launched([launch] { return launch->IsDone(); });
    // Waiting here keeps the client and the launch operation referenced until the operation
    // reports that it is done.
    co_await launched;
}

RateUsIosController::RateUsIosController(std::shared_ptr<GameModel> model, std::shared_ptr<RateUsSettings> settings)
    : BaseRateUsController(std::move(model), std::move(settings)) {}

} // namespace Game
