/*
 * Sends a tracking event when a milestone level is completed for the first time and when the
 * no-ads purchase is announced. OnInitialized loads the mark that OnLevelCompleted compares
 * against, so it has to run before the first completion arrives. A new highest level raises the
 * mark first and is then looked up in MilestoneToken, where most levels have no token and send
 * nothing.
 */
#include "game/monetization/analytics/AttributionController.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/monetization/analytics/AnalyticsController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "platform/attribution/Attribution.h"

#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;

AttributionController::AttributionController(std::shared_ptr<GameModel> model) : _model(std::move(model)) {
    AddListener(LevelEvents::Completed, this, &AttributionController::OnLevelCompleted);
    AddListener(GameEvents::NoAdsPurchased, this, &AttributionController::OnNoAdsPurchased);
}

const std::string& AttributionController::MilestoneToken(int levelNumber) const {
    // Static, so the reference returned for a level without a token stays valid; the other
    // references live as long as the controller.
    static const std::string none;
    switch (levelNumber) {
    // The cases are 0-based: the fifth level has number 4. A new milestone for level N goes in as
    // case N - 1.
    case 4: return _tokens.TokenLevel_5;
    case 9: return _tokens.TokenLevel_10;
    case 24: return _tokens.TokenLevel_25;
    case 39: return _tokens.TokenLevel_40;
    case 74: return _tokens.TokenLevel_75;
    case 99: return _tokens.TokenLevel_100;
    case 199: return _tokens.TokenLevel_200;
    case 299: return _tokens.TokenLevel_300;
    case 399: return _tokens.TokenLevel_400;
    case 499: return _tokens.TokenLevel_500;
    default: return none;
    }
}

void AttributionController::OnInitialized() {
    _lastCompletedLevel = Engine::PlayerPrefs::GetInt(AnalyticsController::LastCompletedLevelKey, -1);
}

void AttributionController::OnLevelCompleted() {
    const int level = _model->LevelNumber();
    // With the mark at 8, completing level 9 passes and sends the token of the tenth level;
    // completing it again stops here.
    if (level <= _lastCompletedLevel) return;
    _lastCompletedLevel = level;
    // Both controllers keep the mark and either may hear the completion first: the stored mark
    // only ever grows, and is on disk before anything is sent.
    if (Engine::PlayerPrefs::GetInt(AnalyticsController::LastCompletedLevelKey, -1) < level) {
        Engine::PlayerPrefs::SetInt(AnalyticsController::LastCompletedLevelKey, level);
        Engine::PlayerPrefs::Save();
    }
    const std::string& token = MilestoneToken(level);
    if (!token.empty()) Attribution::AttributionSdk::TrackEvent(Attribution::AttributionEvent(token));
}

void AttributionController::OnNoAdsPurchased() {
    // No mark guards this event: it is sent each time NoAdsPurchased is raised.
    Attribution::AttributionSdk::TrackEvent(Attribution::AttributionEvent(_tokens.TokenNoAds));
}

} // namespace Game
