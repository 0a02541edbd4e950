#pragma once

// The monsters offer over the authored monsters (their content registered as the game does, a
// monsters service over a fresh table): a context that binds what the module takes and the
// module itself, with a stand-in "MonsterUnlock" that records what it is opened with and closes
// when a test says so.
#include "engine/reflect/AnyRef.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "framework/context/ContextBase.h"
#include "framework/popups/BasePopupController.h"
#include "framework/popups/PopupsController.h"
#include "framework/popups/PopupsControllerData.h"
#include "game/monetization/offers/monsters/MonstersOfferFeature.h"
#include "game/monetization/offers/monsters/MonstersOfferPopupController.h"
#include "game/monetization/offers/monsters/MonstersOfferSettings.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "tests/game/ui/popups/monsters/MonsterPopupTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace MonstersOfferTests {

class StandInUnlockView : public Engine::Behaviour<StandInUnlockView> {};
REFLECT_TYPE(StandInUnlockView);

// "MonsterUnlock" as far as the offer sees it: shown with its data, hidden by the test.
class StandInUnlockPopup : public Corvane::Popups::BasePopupController<Game::MonsterUnlockData> {
public:
    StandInUnlockPopup(StandInUnlockView& view, std::shared_ptr<std::vector<std::string>> heard)
        : BasePopupController(view), _heard(std::move(heard)) {}

protected:
    void OnPopupShown(const Game::MonsterUnlockData& data) override {
        _heard->push_back("MonsterUnlock " + Game::ToString(data.Type) + (data.IsFree ? " free" : " paid"));
    }

private:
    std::shared_ptr<std::vector<std::string>> _heard;
};
REFLECT_TYPE(StandInUnlockPopup, Corvane::Popups::BasePopupController<Game::MonsterUnlockData>);

class LoadRecorder : public Corvane::Essence::Controller {
public:
    explicit LoadRecorder(std::shared_ptr<std::vector<std::string>> heard) {
        AddListener(Game::Events::LevelEvents::Load, [heard] { heard->push_back("Load"); });
    }
};

class OfferContext : public Engine::Behaviour<OfferContext, Corvane::Essence::ContextBase> {
public:
    OfferContext() { _isAutoInitialize = false; }
    std::shared_ptr<Game::GameModel> Model;
    std::shared_ptr<Game::MonstersService> Monsters;
    std::shared_ptr<Game::MonstersOfferSettings> Settings;
    std::shared_ptr<MonsterPopupTests::Loader> Loader;
    std::shared_ptr<PopupTests::ScriptedVideo> Video;
    std::shared_ptr<std::vector<std::string>> Heard;
    StandInUnlockView* UnlockView = nullptr;
    std::shared_ptr<Game::MonstersOfferFeature> Feature;
    using ContextBase::RootController;

protected:
    void InstallBindings() override {
        BindInstance<Game::GameModel>(Model);
        BindInstance<Game::PlayerStateData, Game::GameModel>(Model);
        BindInstance(Monsters);
        BindInstance(Settings);
        BindInstance<Game::IAssetsLoader, MonsterPopupTests::Loader>(Loader);
        BindInstance<Game::IRewardedVideoService, PopupTests::ScriptedVideo>(Video);
        BindInstance(Heard);
        Bind<Corvane::Popups::PopupsControllerData>();
        BindController<Corvane::Popups::IPopupsManager, Corvane::Popups::PopupsController>().ForAnyHolders();
        BindInstance(*UnlockView);
        BindController<StandInUnlockPopup>().NonLazy();
        GetInstance<Corvane::Popups::PopupsControllerData>()->RegisterPopup<StandInUnlockPopup>(Game::PopupType::MonsterUnlock);
        Feature = BindFeature<Game::MonstersOfferFeature>();
    }
};

} // namespace MonstersOfferTests
