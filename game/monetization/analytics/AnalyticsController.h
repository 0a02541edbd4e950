#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <string>

namespace Game {

class CharacterSkinData;

// Reports how the game is played: the main menu reached, the progression of every level (start,
// complete above the highest level reported so far, fail with its fail type), suggested videos,
// the feature popups opened, the no-ads button and every gem earned and spent.
class AnalyticsController : public Corvane::Essence::Controller {
public:
    static constexpr const char* LastCompletedLevelKey = "CompleteEvent";
    static constexpr const char* LevelFormat = "000";
    static constexpr const char* MainMenuReached = "Main_menu_reached";
    static constexpr const char* Gems = "Gems";
    static constexpr const char* RVSuggested = "RVSuggested:";
    static constexpr const char* Opened = "_opened";
    static constexpr const char* NoAdsClicked = "No_ads_clicked";
    static constexpr const char* SkinChanged = "SkinChanged:";
    static constexpr const char* PlayerNameChanged = "Player_name_changed";
    static constexpr const char* WordsSkinTaken = "Words_reward_taken";
    static constexpr const char* MissionsSkinTaken = "Missions_big_reward_taken";
    static constexpr const char* CharacterChosen = "CharacterChosen:";
    static constexpr const char* HeroPrefix = "hero_icon_";

    explicit AnalyticsController(std::shared_ptr<GameModel> model);

    // The level text of a 0-based level number: the number + 1, at least three digits.
    static std::string LevelText(int levelNumber);
    // The popups whose opening is reported.
    static bool IsReportedPopup(const std::string& popupType);

    int LastCompletedLevel() const { return _lastCompletedLevel; }

protected:
    void OnInitialized() override;
    void OnDispose() override;

private:
    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailed(const FailType& failType);
    void OnRewardedButtonShowed(const std::string& trigger);
    void OnPopupShown(const std::string& popupType);
    void OnNoAdsClicked();
    void OnSkinChosen(const std::string& skinName);
    void OnCharacterChosen(const std::shared_ptr<CharacterSkinData>& character);
    void OnWordsSkinTaken();
    void OnPlayerNameChanged();
    void OnGemsIncreased(const GemsIncreasedData& data);
    void OnGemsDecreased(const GemsDecreasedData& data);

    std::shared_ptr<GameModel> _model;
    int _lastCompletedLevel = -1;
};
REFLECT_TYPE(AnalyticsController, Corvane::Essence::Controller);

} // namespace Game
