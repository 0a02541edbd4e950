#pragma once
// A bare context for the level-flow controllers: the test makes its controllers, hangs them
// under the root and initialises; events go out through the context as in the game. The
// recorder hears the events the flow sends, with the frame each came in.
#include "engine/app/Runtime.h"
#include "engine/reflect/AnyRef.h"
#include "engine/scene/GameObject.h"
#include "framework/context/ContextBase.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/economy/IRewardsService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FlowTest {

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    Context() { _isAutoInitialize = false; }
    void Add(std::shared_ptr<Corvane::Essence::Controller> controller) { RootController().AddController(std::move(controller)); }
    Corvane::Essence::Controller& Root() { return RootController(); }
    // Bindings the controllers under test create through the container.
    std::function<void(Context&)> Bindings;

protected:
    void InstallBindings() override {
        if (Bindings) Bindings(*this);
    }
};

// The events of the flow, in the order heard, each with the frame it came in.
struct Heard {
    std::string Name;
    int64_t Frame;
    bool operator==(const Heard&) const = default;
};

class Recorder : public Corvane::Essence::Controller {
public:
    Recorder(std::vector<Heard>* heard, std::function<int64_t()> frame) : _heard(heard), _frame(std::move(frame)) {
        using namespace Game::Events;
        Listen(GameEvents::PlayerStateLoaded, "PlayerStateLoaded");
        Listen(GameEvents::ShowInterstitial, "ShowInterstitial");
        Listen(LevelEvents::Started, "Started");
        Listen(LevelEvents::PreCompleted, "PreCompleted");
        Listen(LevelEvents::Completed, "Completed");
        Listen(LevelEvents::Load, "Load");
        AddListener(LevelEvents::Failed, Corvane::Signals::Callback<const Game::FailType&>([this](const Game::FailType& type) {
            Record("Failed " + Game::ToString(type));
        }));
    }

private:
    void Listen(const Corvane::Essence::CorvaneEvent<>& event, std::string name) {
        AddListener(event, Corvane::Signals::Callback<>([this, name] { Record(name); }));
    }
    void Record(std::string name) { _heard->push_back({std::move(name), _frame()}); }

    std::vector<Heard>* _heard;
    std::function<int64_t()> _frame;
};

// The popups manager as the game loop sees it: requests are recorded; the queue is "empty"
// until a test says otherwise.
class FakePopups : public Corvane::Popups::IPopupsManager {
public:
    struct Request {
        std::string Type;
        Engine::AnyRef Data;
    };
    std::vector<Request> Requests;
    bool Empty = true;
    int EmptyQueries = 0;

    void Clear() override {}
    void ShowPopup(const std::string& type, Engine::AnyRef data) override { Requests.push_back({type, std::move(data)}); }
    void ShowPopupAdditive(const std::string& type, Engine::AnyRef data) override { ShowPopup(type, std::move(data)); }
    bool IsEmpty() const override {
        ++const_cast<FakePopups*>(this)->EmptyQueries;
        return Empty;
    }
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const Request& request : Requests) types.push_back(request.Type);
        return types;
    }
};

class FakeRewards : public Game::IRewardsService {
public:
    int64_t GetDefaultLevelRewards() const override { return 30; }
    float GetMultiplier() const override { return 2.0f; }
    Game::WinPopupData GetWinPopupData() const override { return Game::WinPopupData(4, Game::LevelType::Regular, 2.0f, 30, true); }
};

} // namespace FlowTest
