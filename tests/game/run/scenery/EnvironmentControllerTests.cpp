/*
 * Checks which sky, road and arena materials the environment controller puts on a small scene for
 * a level type, a level index and a regular cycle. Each look registers three materials named after
 * their part and the look, so Worn can read the look from the sky and compare the renderers with
 * it. A test sets the model and the fake level service first, then sends an event through the
 * context or raises the static start-up signal. A probe under the same root records the presets
 * that are announced.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineStripRenderer.h"
#include "game/run/level/ArenaViews.h"
#include "game/run/level/RoadSegmentViews.h"
#include "game/run/scenery/EnvironmentController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/startup/Preloader.h"
#include "tests/game/run/scenery/SceneryTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

// Answers the level index and the regular cycle the test sets.
class FakeLevels : public ILevelsService {
public:
    // Read at each call, so a test can change them between two events. The methods ignore their
    // arguments and answer the same for any level.
    int Index = 0;
    int Cycle = 3;
    void Initialize() override {}
    LevelType GetLevelType(int) const override { return LevelType::Regular; }
    int GetLevelIndex(int, LevelType) const override { return Index; }
    const LevelData& GetLevelData(int) const override { return _level; }
    bool IsFirstCycle(int, LevelType) const override { return true; }
    int GetRegularLevelsCycle() const override { return Cycle; }

private:
    LevelData _level;
};

// Builds a preset and registers its materials under the very paths the preset refers to. The path
// has the "tests/" prefix, the material's own name has not: "tests/SkyR2" holds a material called
// "SkyR2", and Worn depends on that form.
EnvironmentPreset Look(const std::string& name) {
    EnvironmentPreset preset;
    preset.SkyMaterial = MaterialRef("tests/Sky" + name);
    preset.RoadMaterial = MaterialRef("tests/Road" + name);
    preset.ArenaMaterial = MaterialRef("tests/Arena" + name);
    for (const char* part : {"Sky", "Road", "Arena"})
        Engine::Resources::Register<Engine::Material>("tests/" + std::string(part) + name,
                                                      Engine::Material::Lit(part + name, Engine::Color::White()));
    return preset;
}

Engine::MeshRenderer* WithRenderer(Engine::GameObject* object) { return object->AddComponent<Engine::MeshRenderer>(); }

class EnvironmentControllerTest : public ::testing::Test {
protected:
    EnvironmentControllerTest() {
        // One less than the presets added below, so the regular turn never reaches R3 and a test
        // can tell the turn's length from the size of the list.
        settings->TotalRegularPresets = 3;
        for (const char* name : {"R0", "R1", "R2", "R3"}) settings->Presets.push_back(Look(name));
        settings->BonusPreset = Look("Bonus");
        settings->BossPreset = Look("Boss");
        settings->GymPresets = {Look("G0"), Look("G1")};

        auto* start = Engine::GameObject::Create("Start")->AddComponent<RoadStartSegmentView>();
        start->_meshRenderer = Engine::Handle<Engine::MeshRenderer>(startRenderer = WithRenderer(&start->GetGameObject()));
        Engine::GameObject* road = Engine::GameObject::Create("Road");
        road->AddComponent<Engine::SplineComponent>();
        auto* strip = road->AddComponent<Engine::SplineStripRenderer>();
        // The controller is handed the strip and not this renderer, so the test keeps its own
        // pointer to see what the road wears.
        roadRenderer = WithRenderer(road);
        auto* main = Engine::GameObject::Create("Main")->AddComponent<MainArenaView>();
        main->_meshRenderer = Engine::Handle<Engine::MeshRenderer>(mainRenderer = WithRenderer(&main->GetGameObject()));
        auto* middle = Engine::GameObject::Create("Middle")->AddComponent<MiddleArenaView>();
        middle->_meshRenderer = Engine::Handle<Engine::MeshRenderer>(middleRenderer = WithRenderer(&middle->GetGameObject()));
        middles->push_back(middle);

        controller = std::make_shared<EnvironmentController>(*start, *main, middles, *strip, model, settings, levels);
        // The probe hangs under the root before the controller runs, so an announcement made
        // during its start would be recorded too.
        context->Root().AddController(std::make_shared<AppliedProbe>(&applied));
        context->Run(controller);
    }
    // Which look the scene wears now, by the sky's name ("SkyR2" gives "R2").
    std::string Worn() const {
        // The sky is global render state rather than part of an object; with none set there is no
        // look to compare.
        const auto& sky = Engine::RenderSettings::Current().SkyboxMaterial;
        if (!sky) return "none";
        // Drops the three letters of "Sky". The checks below use EXPECT because the ASSERT macros
        // need a function that returns void.
        const std::string look = sky->Name.substr(3);
        for (Engine::MeshRenderer* renderer : {startRenderer, roadRenderer})
            EXPECT_EQ(renderer->SharedMaterial()->Name, "Road" + look);
        for (Engine::MeshRenderer* renderer : {mainRenderer, middleRenderer})
            EXPECT_EQ(renderer->SharedMaterial()->Name, "Arena" + look);
        return look;
    }

    // Stores the announced pointers themselves, so a test can check that the preset is the one
    // inside the settings and not an equal copy.
    struct AppliedProbe : Corvane::Essence::Controller {
        explicit AppliedProbe(std::vector<const EnvironmentPreset*>* applied) {
            AddListener(GameEvents::EnvironmentPresetApplied,
                        Corvane::Signals::Callback<const EnvironmentPreset* const&>(
                            [applied](const EnvironmentPreset* const& preset) { applied->push_back(preset); }));
        }
    };

    // The runtime comes first because the context's initialiser further down already creates a
    // game object, before the constructor body runs.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<EnvironmentSettings> settings = std::make_shared<EnvironmentSettings>();
    std::shared_ptr<FakeLevels> levels = std::make_shared<FakeLevels>();
    std::shared_ptr<std::vector<MiddleArenaView*>> middles = std::make_shared<std::vector<MiddleArenaView*>>();
    Engine::MeshRenderer *startRenderer = nullptr, *roadRenderer = nullptr, *mainRenderer = nullptr,
                         *middleRenderer = nullptr;
    SceneryTest::Context* context = Engine::GameObject::Create("Context")->AddComponent<SceneryTest::Context>();
    std::shared_ptr<EnvironmentController> controller;
    std::vector<const EnvironmentPreset*> applied;
};

} // namespace

// The rows share one scene and their order counts: the creative row expects Bonus only because the
// row before it left that look. For regular levels the index is divided by the cycle and wrapped
// at 3: index 7 with cycle 3 gives 2, so R2; index 9 gives 3, which wraps to R0; index 4 with
// cycle 1 gives 4, which wraps to R1. An unknown type is treated like a regular one.
TEST_F(EnvironmentControllerTest, EachLoadWearsTheLookOfItsTypeAndIndex) {
    struct Case {
        LevelType Type;
        int Index;
        int Cycle;
        std::string Look;
    };
    // Regular looks change every cycle of levels and turn over after TotalRegularPresets (3 of
    // the 4 presets); gym levels past their looks take the boss look; creative keeps what it finds.
    for (const Case& c : {Case{LevelType::Regular, 0, 3, "R0"}, Case{LevelType::Regular, 2, 3, "R0"},
                          Case{LevelType::Regular, 3, 3, "R1"}, Case{LevelType::Regular, 7, 3, "R2"},
                          Case{LevelType::Regular, 9, 3, "R0"}, Case{LevelType::Regular, 4, 1, "R1"},
                          Case{LevelType::Bonus, 5, 3, "Bonus"}, Case{LevelType::Creative, 0, 3, "Bonus"},
                          Case{LevelType::Boss, 0, 3, "Boss"}, Case{LevelType::Gym, 1, 3, "G1"},
                          Case{LevelType::Gym, 2, 3, "Boss"}, Case{LevelType::Unknown, 1, 1, "R1"}}) {
        SCOPED_TRACE(ToString(c.Type) + " index " + std::to_string(c.Index));
        model->LevelType = c.Type;
        levels->Index = c.Index;
        levels->Cycle = c.Cycle;
        // The look is chosen while this event is handled, so the type, index and cycle must be in
        // place before it.
        context->DispatchEvent(LevelEvents::Loaded);
        EXPECT_EQ(Worn(), c.Look);
    }
}

TEST_F(EnvironmentControllerTest, TheEndOfTheStartUpDressesTheFirstLevel) {
    model->LevelType = LevelType::Regular;
    // With the default cycle of 3, index 4 falls in the second group, which wears R1.
    levels->Index = 4;
    Preloader::Completed.Invoke();
    EXPECT_EQ(Worn(), "R1");
    // Disposed with its context, the controller no longer hears the static signal.
    controller->Dispose();
    // Index 0 would bring R0, so a look that stays R1 shows the second signal was not heard.
    levels->Index = 0;
    Preloader::Completed.Invoke();
    EXPECT_EQ(Worn(), "R1");
}

TEST_F(EnvironmentControllerTest, AppliedLooksAreAnnouncedAndTheDebugChoiceStaysWithinThePresets) {
    // The number picks a preset directly, without cycle or wrap, so R3 can be reached here.
    context->DispatchEvent(GameEvents::EnvironmentPresetChanged, 3);
    EXPECT_EQ(Worn(), "R3");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], &settings->Presets[3]);

    // 4 is one past the last preset and -1 lies before the first. Both leave the look alone and
    // announce nothing, so the count stays at one.
    for (int wrong : {4, -1}) context->DispatchEvent(GameEvents::EnvironmentPresetChanged, wrong);
    EXPECT_EQ(Worn(), "R3");
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Environment preset 4 does not exist"));
}
