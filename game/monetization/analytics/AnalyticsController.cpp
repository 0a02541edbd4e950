/*
 * Turns game events and model changes into analytics calls. The constructor subscribes to both,
 * and most handlers send one design, progression or resource event straight away. The only state
 * of its own is the highest completed level, read from the player prefs in OnInitialized and
 * raised in OnLevelCompleted; a completion heard before that read would be compared with -1 and
 * could be reported again. AttributionController works with the same stored key but holds its own
 * copy in memory.
 */
#include "game/monetization/analytics/AnalyticsController.h"

#include "engine/app/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/popups/PopupsEvents.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/features/WordsEvents.h"
#include "game/shell/settings/monsters/CharacterSkinData.h"
#include "platform/publisher/analytics/ZTAnalytics.h"

#include <array>
#include <string_view>
#include <utility>

namespace Game {

using Events::GameEvents;
using Events::LevelEvents;
using Zentrio::ZTAnalytics;
using Zentrio::ZTProgressionStatus;

namespace {
constexpr int ProgressionScore = -1;

// The single way out for start, complete and fail events, so the editor check here covers all
// three. It takes the 0-based level number and converts it to text itself.
void Progression(ZTProgressionStatus status, int levelNumber, const std::string& extra) {
    // The editor plays levels for their makers: their runs are not the players'.
    if (Engine::Application::IsEditor()) return;
    ZTAnalytics::NewProgressionEvent(status, AnalyticsController::LevelText(levelNumber), extra, ProgressionScore);
}
} // namespace

AnalyticsController::AnalyticsController(std::shared_ptr<GameModel> model) : _model(std::move(model)) {
    AddListener(LevelEvents::Started, this, &AnalyticsController::OnLevelStarted);
    AddListener(LevelEvents::Completed, this, &AnalyticsController::OnLevelCompleted);
    AddListener(LevelEvents::Failed, this, &AnalyticsController::OnLevelFailed);
    AddListener(GameEvents::RewardedButtonShowed, this, &AnalyticsController::OnRewardedButtonShowed);
    AddListener(Corvane::Popups::PopupsEvents::Show, this, &AnalyticsController::OnPopupShown);
    AddListener(GameEvents::NoAdsClicked, this, &AnalyticsController::OnNoAdsClicked);
    AddListener(Events::SkinShopEvents::SkinChosen, this, &AnalyticsController::OnSkinChosen);
    AddListener(Events::WordsEvents::SkinTaken, this, &AnalyticsController::OnWordsSkinTaken);
    AddListener(Events::CharactersEvents::CharacterChosen, this, &AnalyticsController::OnCharacterChosen);
    // The model's signals are subscribed to directly rather than through the controller's
    // AddListener, so OnDispose has to remove each of these three by hand. A signal added here
    // needs its counterpart there.
    _model->PlayerNameChanged.AddListener(this, &AnalyticsController::OnPlayerNameChanged);
    _model->GemsIncreased.AddListener(this, &AnalyticsController::OnGemsIncreased);
    _model->GemsDecreased.AddListener(this, &AnalyticsController::OnGemsDecreased);
}

void AnalyticsController::OnInitialized() {
    // The default -1 lies below the first level number, 0, so a new player's first completion
    // still counts as new.
    _lastCompletedLevel = Engine::PlayerPrefs::GetInt(LastCompletedLevelKey, -1);
    ZTAnalytics::NewDesignEvent(MainMenuReached, 0.0f);
}

void AnalyticsController::OnDispose() {
    _model->PlayerNameChanged.RemoveListener(this, &AnalyticsController::OnPlayerNameChanged);
    _model->GemsIncreased.RemoveListener(this, &AnalyticsController::OnGemsIncreased);
    _model->GemsDecreased.RemoveListener(this, &AnalyticsController::OnGemsDecreased);
}

std::string AnalyticsController::LevelText(int levelNumber) {
    // Widened before adding 1, so the largest int cannot overflow.
    std::string text = std::to_string(static_cast<long long>(levelNumber) + 1);
    // At least as many digits as the format has zeros ("000").
    const size_t width = std::string_view(LevelFormat).size();
    // Level number 4 gives "5" and is padded to "005"; 1233 gives "1234", which is longer than the
    // format and stays whole.
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool AnalyticsController::IsReportedPopup(const std::string& popupType) {
    // Compared as exact, case-sensitive text, so a popup type that is renamed elsewhere must be
    // renamed here too or its opening is no longer reported.
    static constexpr std::array<std::string_view, 6> reported{"Missions", "Words",     "Badges",
                                                              "Monsters", "SkinShop", "Characters"};
    for (std::string_view name : reported)
        if (name == popupType) return true;
    return false;
}

void AnalyticsController::OnLevelStarted() { Progression(ZTProgressionStatus::Start, _model->LevelNumber(), ""); }

void AnalyticsController::OnLevelCompleted() {
    const int level = _model->LevelNumber();
    // With the mark at 4, completing level 4 or lower again ends here, while level 5 moves the
    // mark to 5 and is reported as "006".
    if (level <= _lastCompletedLevel) return;
    // The mark goes to disk before the report, so a crash right after cannot report it twice.
    // The attribution controller keeps the same mark, so it never lowers it.
    _lastCompletedLevel = level;
    // The stored value is read again because AttributionController may have raised it for this
    // same completion. The write is then skipped, but the report still goes out, as it depends on
    // this controller's own field and not on the stored one.
    if (Engine::PlayerPrefs::GetInt(LastCompletedLevelKey, -1) < level) {
        Engine::PlayerPrefs::SetInt(LastCompletedLevelKey, level);
        Engine::PlayerPrefs::Save();
    }
    Progression(ZTProgressionStatus::Complete, level, "");
}

void AnalyticsController::OnLevelFailed(const FailType& failType) {
    // The fail type travels as the event's extra text, which start and complete events leave
    // empty.
    Progression(ZTProgressionStatus::Fail, _model->LevelNumber(), std::string(ToString(failType)));
}

void AnalyticsController::OnRewardedButtonShowed(const std::string& trigger) {
    ZTAnalytics::NewDesignEvent(RVSuggested + trigger, 0.0f);
}

void AnalyticsController::OnPopupShown(const std::string& popupType) {
    // The popup type becomes part of the event name: "Missions" is sent as "Missions_opened".
    if (IsReportedPopup(popupType)) ZTAnalytics::NewDesignEvent(popupType + Opened, 0.0f);
}

void AnalyticsController::OnNoAdsClicked() { ZTAnalytics::NewDesignEvent(NoAdsClicked, 0.0f); }

void AnalyticsController::OnSkinChosen(const std::string& skinName) { ZTAnalytics::NewDesignEvent(SkinChanged + skinName, 0.0f); }

void AnalyticsController::OnCharacterChosen(const std::shared_ptr<CharacterSkinData>& character) {
    // A null character sends nothing, as there is no name to build the event from.
    if (character) ZTAnalytics::NewDesignEvent(CharacterChosen + character->Name(), 0.0f);
}

void AnalyticsController::OnWordsSkinTaken() { ZTAnalytics::NewDesignEvent(WordsSkinTaken, 0.0f); }

void AnalyticsController::OnPlayerNameChanged() { ZTAnalytics::NewDesignEvent(PlayerNameChanged, 0.0f); }

void AnalyticsController::OnGemsIncreased(const GemsIncreasedData& data) {
    // The amount is passed on as the model gives it; Source here and Sink in OnGemsDecreased tell
    // the direction. The group type and changer id say what caused the change.
    Zentrio::GameAnalytics::NewResourceEvent(Zentrio::ResourceFlowType::Source, Gems, data.Amount,
                                             std::string(ToString(data.GroupType)), data.ChangerId);
}

void AnalyticsController::OnGemsDecreased(const GemsDecreasedData& data) {
    Zentrio::GameAnalytics::NewResourceEvent(Zentrio::ResourceFlowType::Sink, Gems, data.Amount,
                                             std::string(ToString(data.GroupType)), data.ChangerId);
}

} // namespace Game
