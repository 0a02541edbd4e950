/*
 * Shared set-up for the live ad tests: it builds a small scene, installs a recording sink and
 * fills the billboard settings with round numbers that tests can calculate with. A test calls
 * Remote and Services to set the conditions, then MakeContext to get a context that runs its
 * controller.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "tests/game/support/BareContext.h"
#include "game/monetization/liveads/LiveAdsTemplate.h"
#include "game/monetization/liveads/LiveAdsTypes.h"
#include "game/run/level/LevelView.h"
#include "game/shell/state/GameModel.h"
#include "platform/publisher/analytics/AnalyticsLog.h"
#include "platform/publisher/igads/ZTIGAds.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LiveAdsTest {

using Context = TestSupport::BareContext;

// A runtime with the game's camera (and its brain), a level view, a recording analytics sink and
// the billboard's template; the remote values are set per test.
struct Fixture {
    Fixture() {
        Zentrio::AnalyticsLog::Install(Sink);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        Camera = cameraObject->AddComponent<Engine::Camera>();
        Brain = cameraObject->AddComponent<Engine::CameraBrain>();
        Level = Engine::GameObject::Create("Level")->AddComponent<Game::LevelView>();
        Game::LiveAdsTemplate::Register();
        Settings->ContainerPrefab = Game::TemplateRef(Game::LiveAdsTemplate::Path);
        // With a duration of one second, the seconds elapsed equal the fraction of the move
        // completed.
        Settings->Scale = 1.0f;
        Settings->ChangeTransformDuration = 1.0f;
        // Position first, then Euler angles. The four places differ on every axis of the position
        // and in yaw, so a mix-up between them shows in the numbers.
        Settings->DefaultTransform = {{3.0f, 1.0f, 10.0f}, {0.0f, 18.0f, 0.0f}};
        Settings->BattleTransform = {{4.0f, 2.0f, 12.0f}, {0.0f, 20.0f, 0.0f}};
        Settings->BossTransform = {{5.0f, 3.0f, 14.0f}, {0.0f, 24.0f, 0.0f}};
        Settings->BonusTransform = {{6.0f, 1.5f, 11.0f}, {0.0f, 30.0f, 0.0f}};
    }
    // Call this before the controller starts, as the tests do, so that it finds these values.
    void Remote(const std::string& config, int refreshRate) {
        auto& remote = Zentrio::ZTRemoteConfig::Instance();
        remote.OverrideDefault("InGameAdsConfig", config);
        remote.OverrideDefault("InGameAdsBackfillRefreshRate", refreshRate);
    }
    // Each service delivers (or fails) that many seconds after a request; "never" when negative.
    static void Services(double delayA, bool fillsA, double delayB = -1, bool fillsB = true, double delayC = -1, bool fillsC = true) {
        const std::pair<double, bool> behaviours[] = {{delayA, fillsA}, {delayB, fillsB}, {delayC, fillsC}};
        // All three services are set on every call, so one left out of the arguments never
        // answers. The enum values begin at 1, hence the offset from the array index.
        for (int i = 0; i < 3; ++i) {
            Zentrio::InGameAdService::Behaviour behaviour;
            // A delay of 1e9 seconds lies far beyond any test's run. Zero is not negative and is
            // passed on unchanged.
            behaviour.DeliveryDelay = behaviours[i].first < 0 ? 1e9 : behaviours[i].first;
            behaviour.Fills = behaviours[i].second;
            Zentrio::ZTIGAds::Service(static_cast<Zentrio::IGAdsSdk>(i + 1)).SetBehaviour(behaviour);
        }
    }
    Context* MakeContext() { return Engine::GameObject::Create("Context")->AddComponent<Context>(); }

    // Declared first, so it is built before the other members and destroyed after them. A derived
    // test's own members, such as its controller, are destroyed earlier still.
    Engine::Runtime Runtime;
    std::shared_ptr<Zentrio::RecordingAnalyticsSink> Sink = std::make_shared<Zentrio::RecordingAnalyticsSink>();
    std::shared_ptr<Game::GameModel> Model = std::make_shared<Game::GameModel>();
    std::shared_ptr<Game::LiveAdsSettings> Settings = std::make_shared<Game::LiveAdsSettings>();
    Engine::Camera* Camera = nullptr;
    Engine::CameraBrain* Brain = nullptr;
    Game::LevelView* Level = nullptr;
};

} // namespace LiveAdsTest
