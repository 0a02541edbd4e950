/*
 * Gives each test a clock, stored preferences and a context it can restart. A test adjusts the
 * model and settings, calls Start(), and then creates chances for an offer with CatalogueLoaded()
 * or LoadLevel(), which send the event and run one frame for the popup queue to act on it. The
 * other helpers look the popup up afresh on each call, since a restart replaces all controllers.
 * What outlives a restart is the preferences, the model, the settings, the video and the list of
 * heard events.
 */
#pragma once

// A bare context with what the one-time offer takes (the model, a small hat catalogue, the
// popups manager, a scripted video service, the offer's settings) and the module switched on
// over its view built from primitives; a settable UTC clock; a recorder of the events it sends.
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"
#include "engine/json/JsonFieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "framework/context/ContextBase.h"
#include "framework/popups/IPopupsManager.h"
#include "framework/popups/PopupsController.h"
#include "framework/popups/PopupsControllerData.h"
#include "game/features/skinshop/SkinShopEvents.h"
#include "game/features/skinshop/model/SkinShopModel.h"
#include "game/monetization/ads/IRewardedVideoService.h"
#include "game/monetization/offers/onetime/OneTimeOfferEvents.h"
#include "game/monetization/offers/onetime/OneTimeOfferFeature.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupController.h"
#include "game/monetization/offers/onetime/OneTimeOfferSettings.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/support/DataFolder.h"
#include "tests/game/support/ScriptedVideo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OneTimeOfferTests {

// Noon UTC on the 1st of December 2026: about 1.8e9 s since 1970, where a 32-bit float steps by 128 s.
inline Engine::DateTime Noon() { return Engine::DateTime(2026, 12, 1, 12, 0, 0, Engine::DateTimeKind::Utc); }

// The module as it is when switched on.
class EnabledOneTimeOfferFeature : public Game::OneTimeOfferFeature {
public:
    // Replaces the answer that decides whether the feature binds anything; the parts bound after
    // that are the real ones.
    bool IsAvailable() override { return true; }
};

using ScriptedVideo = TestSupport::ScriptedVideo;

// Writes both events to one list, so tests can compare their order. The list is borrowed and has
// to outlive the events sent to this controller.
class Recorder : public Corvane::Essence::Controller {
public:
    explicit Recorder(std::vector<std::string>* heard) {
        using namespace Game::Events;
        AddListener(SkinShopEvents::SkinChanged, [heard](const Game::SkinType& type) { heard->push_back("SkinChanged " + Game::ToString(type)); });
        AddListener(OneTimeOfferEvents::OfferAccepted, [heard] { heard->push_back("OfferAccepted"); });
    }
};

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Adding the component must not initialise it yet: the fields below are still empty then, and
    // InstallBindings() reads them.
    Context() { _isAutoInitialize = false; }
    std::shared_ptr<Game::GameModel> Model;
    std::shared_ptr<ScriptedVideo> Video;
    std::shared_ptr<Game::OneTimeOfferSettings> Settings;
    std::shared_ptr<Game::SkinShopModel> Skins;
    bool IsEnabled = true;
    // Kept so that tests can ask which types the module has bound.
    std::shared_ptr<Game::OneTimeOfferFeature> Feature;
    using ContextBase::RootController;

protected:
    void InstallBindings() override {
        BindInstance<Game::GameModel>(Model);
        // The same object under its base type, so parts that take only the player's state see the
        // changes made to the model.
        BindInstance<Game::PlayerStateData, Game::GameModel>(Model);
        BindInstance<Game::IRewardedVideoService, ScriptedVideo>(Video);
        BindInstance(Settings);
        BindInstance(Skins);
        Bind<Corvane::Popups::PopupsControllerData>();
        BindController<Corvane::Popups::IPopupsManager, Corvane::Popups::PopupsController>().ForAnyHolders();
        // Comes last, when everything the module takes has been bound.
        if (IsEnabled) Feature = BindFeature<EnabledOneTimeOfferFeature>();
        else Feature = BindFeature<Game::OneTimeOfferFeature>();
    }
};

// Three common hats, none owned.
inline std::vector<Game::SkinShopBundleSettingsData> Catalogue(int hats = 3) {
    Game::SkinShopBundleSettingsData bundle;
    bundle.Type = Game::SkinType::Hat;
    bundle.Rarity = Game::SkinRarity::Common;
    bundle.IsLocked = true;
    for (int i = 0; i < hats; ++i) {
        Game::SkinShopSkinSettingsData item;
        // For i = 2 the sprite is Sprites/Hats/OfferHat2.png and the prefab
        // Hats/OfferHat2_3D.prefab. The position in the list is the index that tests compare.
        const std::string name = "OfferHat" + std::to_string(i);
        item.SpriteReference.SetAssetPath("Assets/Resources/Sprites/Hats/" + name + ".png");
        item.PrefabReference.SetAssetPath("Assets/Resources/Hats/" + name + "_3D.prefab");
        bundle.Items.push_back(item);
    }
    return {bundle};
}

class OneTimeOfferFixture : public ::testing::Test {
public:
    OneTimeOfferFixture() {
        Engine::Application::SetIsEditor(false);
        // The clock and the editor flag belong to the whole process, not to this fixture, so the
        // destructor puts both back for the tests that follow.
        Engine::WallClock::SetUtcNow(Noon());
        // At this step the 40 frames that tests wait for a popup to hide are two thirds of a
        // second.
        runtime.SetFrameDelta(1.0 / 60.0);
        settings->IsEnabled = true;
        settings->FirstIterationIndex = 0;
        settings->AvailableFromLevel = 2;
        settings->CooldownSeconds = 3600;
    }
    ~OneTimeOfferFixture() override {
        Engine::WallClock::UseSystemClock();
        Engine::Application::SetIsEditor(false);
    }

    // A context (a fresh one stands for a restart: new model, catalogue and controllers over the
    // same stored preferences), initialised; the catalogue loaded as its state controller would.
    Context& Start(bool enabled = true) {
        if (context) {
            // Destroyed at once and not at the end of the frame, so the old controllers cannot
            // answer events alongside the new ones.
            Engine::Object::DestroyImmediate(&context->GetGameObject());
            context = nullptr;
            Engine::PlayerPrefs::Reload(); // what a new process reads back
        }
        skins = std::make_shared<Game::SkinShopModel>();
        // The catalogue goes in before the stored state, which needs the skins it applies to.
        skins->Initialize(catalogue);
        skins->LoadState();
        Engine::GameObject* object = Engine::GameObject::Create("context");
        Engine::GameObject::Create("Canvas", &object->GetTransform())->AddComponent<Engine::Canvas>();
        context = object->AddComponent<Context>();
        context->Model = model;
        context->Video = video;
        context->Settings = settings;
        context->Skins = skins;
        context->IsEnabled = enabled;
        context->Initialize();
        // Added once the context is initialised. The list is not cleared on a restart, so it holds
        // the events of all contexts in a test.
        context->RootController().AddController(std::make_shared<Recorder>(&heard));
        popups = context->GetInstance<Corvane::Popups::IPopupsManager>();
        return *context;
    }
    void CatalogueLoaded() {
        context->DispatchEvent(Game::Events::SkinShopEvents::SkinShopLoaded);
        runtime.RunFrame();
    }
    void LoadLevel(int levelNumber) {
        // Set before the event, because the offer reads the level from the model while handling
        // it.
        model->SetDebugLevel(levelNumber);
        context->DispatchEvent(Game::Events::LevelEvents::Loaded);
        runtime.RunFrame();
    }
    // Sets the flag through the JSON reader, under the name it has in the player's data, on the
    // model that the running context already holds.
    void SetVip() {
        std::vector<Engine::JsonFieldIssue> issues;
        Engine::ReadJsonFieldByField(Engine::ParseJson(R"({"_isVipSubscription": true})", "test"),
                                     static_cast<Game::PlayerStateData&>(*model), issues);
    }
    // Popup controllers are children of the popups manager's controller, so the search goes two
    // levels down from the root. Null when the module is switched off, as no such controller is
    // bound then.
    Game::OneTimeOfferPopupController* Popup() {
        for (const auto& child : context->RootController().Children()) {
            if (auto* manager = dynamic_cast<Corvane::Popups::PopupsController*>(child.get())) {
                for (const auto& popup : manager->Children())
                    if (auto* offer = dynamic_cast<Game::OneTimeOfferPopupController*>(popup.get())) return offer;
            }
        }
        return nullptr;
    }
    bool Shown() {
        Game::OneTimeOfferPopupController* popup = Popup();
        return popup && popup->IsPopupShown();
    }
    // The offered hat's index, or -1 when no offer is up.
    int OfferedIndex() {
        // A popup that is hidden, has no data or has no skin gives -1 too, so a missed offer shows
        // up in a list of indices as a value no hat can have.
        if (!Shown() || !Popup()->CurrentData() || !Popup()->CurrentData()->Skin) return -1;
        return Popup()->CurrentData()->Skin->Index();
    }
    void Cancel() {
        Game::OneTimeOfferPopupView* view = context->GetInstance<Game::OneTimeOfferPopupView>().get();
        // Raises the view's own cancel event, as a press of the button would, then gives the popup
        // time to hide.
        view->CancelClicked.Invoke();
        runtime.RunFrames(40);
    }

    // Declared before the runtime, so the folder exists before the runtime starts and goes only
    // after it has ended. The test's name keeps the folders of different tests apart.
    TestSupport::DataFolder dataDir{"critterhold_onetime_" + TestSupport::CurrentTestName()};
    Engine::Runtime runtime;
    Engine::LogCapture log;
    // Not owned here: the component belongs to its game object, and Start() destroys that object
    // before it makes the next one.
    Context* context = nullptr;
    // Read by Start(), so a change to it takes effect with the next start.
    std::vector<Game::SkinShopBundleSettingsData> catalogue = Catalogue();
    std::shared_ptr<Game::GameModel> model = std::make_shared<Game::GameModel>();
    std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();
    std::shared_ptr<Game::OneTimeOfferSettings> settings = std::make_shared<Game::OneTimeOfferSettings>();
    std::shared_ptr<Game::SkinShopModel> skins;
    std::shared_ptr<Corvane::Popups::IPopupsManager> popups;
    std::vector<std::string> heard;
};

} // namespace OneTimeOfferTests
