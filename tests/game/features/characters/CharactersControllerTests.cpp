/*
 * Runs the characters controller in a small context and checks what it puts on the hero. Templates
 * are built in code, the model names the active character, and the loader delivers it some frames
 * later. Start binds whatever model, settings and provider the fixture holds at that moment, so a
 * test that needs others swaps them first. PlayerStateLoaded then triggers the first load, and
 * Settle must run before the worn character is looked at. Recorders added to the same context
 * collect the events the controller sends out.
 */
#include "game/features/characters/CharactersController.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/LimbIK.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/json/JsonFieldReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/state/GameModel.h"
#include "game/run/guns/GunView.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "framework/popups/PopupsEvents.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/CharactersEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/loading/AssetsLoadController.h"
#include "game/shell/services/loading/NoLoaderView.h"
#include "game/shell/utils/GunIK.h"
#include "tests/game/run/support/RunTestContext.h"
#include "tests/game/shell/state/StateFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Game;
using namespace Game::Events;

namespace {

// Counts the provider's initialisations.
class CountingProvider : public CharacterFakeSkinProvider {
public:
    // Does not call the base, so the count is the only effect and shows exactly when the
    // controller asked for the lists.
    void Initialize() override { ++Initialized; }
    int Initialized = 0;
};

// How often each character template was built.
std::map<std::string, int> builds;

// A character with two hairs (Cropped, Full), a hat root, a gun in the right hand and an arm
// solver that holds it.
void BuildCharacter(Engine::GameObject& root, const std::string& name) {
    // Counted on each build, not on each switch, so a test can tell a reused instance from a new
    // one.
    ++builds[name];
    auto* player = root.AddComponent<Engine::ClipPlayer>();
    auto* renderer = root.AddComponent<Engine::MeshRenderer>(Engine::Material::Lit(name, Engine::Color::White()));
    auto* character = root.AddComponent<CharacterView>();
    // The view's fields are filled by hand because the template is made in code and has no stored
    // references to load.
    character->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(player);
    character->_renderer = Engine::Handle<Engine::Renderer>(renderer);
    Engine::GameObject* head = Engine::GameObject::Create("Head", &root.GetTransform());
    character->_hatRootTransform = Engine::Handle<Engine::Transform>(&Engine::GameObject::Create("HatRoot", &head->GetTransform())->GetTransform());
    // Headphones is left out on purpose of the roster's hairs: a later test asks for it to see
    // that no hair is shown.
    for (SkinHairStyle style : {SkinHairStyle::Cropped, SkinHairStyle::Full}) {
        Engine::GameObject* hair = Engine::GameObject::Create("Hair" + ToString(style), &head->GetTransform());
        character->_hairData.push_back(HairData{style, Engine::Handle<Engine::GameObject>(hair)});
    }
    Engine::GameObject* arm = Engine::GameObject::Create("ArmR", &root.GetTransform());
    auto* gun = Engine::GameObject::Create("Gun", &arm->GetTransform())->AddComponent<GunView>();
    gun->_isCharacterGun = true;
    auto* ik = arm->AddComponent<Engine::LimbIK>();
    // Both weights start at 0, so a weight of 1 seen later must have been set after the character
    // was built.
    ik->PositionWeight = 0.0f;
    ik->RotationWeight = 0.0f;
    auto* gunIk = root.AddComponent<GunIK>();
    gunIk->_limbIkList.push_back(Engine::Handle<Engine::LimbIK>(ik));
    character->_gunIK = Engine::Handle<GunIK>(gunIk);
}

// Makes a roster entry whose asset path wraps the template path: "Tests/Characters/A" becomes
// "Assets/Resources/Tests/Characters/A.prefab". The name goes in through the field reader under
// its stored key, "_name", and is what the load error prints.
std::shared_ptr<CharacterSkinData> Entry(const std::string& templatePath, const std::string& name) {
    auto data = std::make_shared<CharacterSkinData>();
    data->LoadablePrefab().SetAssetPath("Assets/Resources/" + templatePath + ".prefab");
    std::vector<Engine::JsonFieldIssue> issues;
    Engine::ReadJsonFieldByField(Engine::ParseJson("{\"_name\": \"" + name + "\"}", "test"), *data, issues);
    return data;
}

class CharactersControllerTest : public Game::Testing::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The counter lives outside the fixture and would otherwise carry the builds of one test
        // into the next.
        builds.clear();
        // Only A, B and C get a template. The fourth entry, Missing, has a path that nothing is
        // registered for, so its load fails.
        for (const char* name : {"A", "B", "C"})
            ObjectTemplates::Register(std::string("Tests/Characters/") + name,
                                      [name](Engine::GameObject& root) { BuildCharacter(root, name); });
        settings->Skins = {Entry("Tests/Characters/A", "A"), Entry("Tests/Characters/B", "B"), Entry("Tests/Characters/C", "C"),
                           Entry("Tests/Characters/Missing", "Missing")};
        model = std::make_shared<CharactersModel>(settings);
        hero = Engine::GameObject::Create("Hero")->AddComponent<HeroView>();
    }
    void TearDown() override {
        // Resources are reset before the base fixture is torn down, so what they hold is dropped
        // while the base is still in place.
        Engine::Resources::Reset();
        StateTest::TearDown();
    }
    // Kept apart from SetUp so that a test can first store a state or replace the model, roster or
    // provider. The bindings read the members when Initialize runs, so a replacement made after
    // Start would not reach the controller.
    void Start() {
        context = Engine::GameObject::Create("Context")->AddComponent<RunTest::Context>();
        context->Bindings = [this](RunTest::Context& c) {
            c.BindInstance(model);
            c.BindInstance(settings);
            c.BindInstance<PlayerStateData, GameModel>(player);
            c.BindInstance<HeroView, HeroView>(*hero);
            c.BindInstance<ILoaderView, NoLoaderView>(std::make_shared<NoLoaderView>());
            c.BindController<IAssetsLoader, AssetsLoadController>().ForAnyHolders();
            c.BindInstance<ICharacterSkinProvider, ICharacterSkinProvider>(provider);
            c.BindController<CharactersController>();
        };
        context->Initialize();
        controller = context->Find<CharactersController>();
        ASSERT_NE(controller, nullptr);
        // Writes the names of the forwarded events into heard in the order they arrive. It joins
        // the context after Initialize, so events sent during initialisation are not in the list.
        auto recorder = std::make_shared<RunTest::Recorder>(&heard);
        recorder->Listen(GameEvents::HeroFootstep, "Footstep");
        recorder->Listen(GatesEvents::GateEnter, "GateEnter");
        recorder->Listen(GatesEvents::GateLeave, "GateLeave");
        context->Root().AddController(recorder);
        // The hat roots CharacterSet reported.
        auto hats = std::make_shared<RunTest::Recorder>(&heard);
        context->Root().AddController(hats);
        // The vector is shared between the fixture and the listener, which stores its own pointer
        // to it. The local copy is there to be passed on by value.
        hatRoots = std::make_shared<std::vector<Engine::Transform*>>();
        auto roots = hatRoots;
        struct Listener : Corvane::Essence::Controller {
            explicit Listener(std::shared_ptr<std::vector<Engine::Transform*>> out) {
                AddListener(CharactersEvents::CharacterSet, [out](Engine::Transform* const& root) { out->push_back(root); });
            }
        };
        context->Root().AddController(std::make_shared<Listener>(roots));
    }
    // Lets the loads finish.
    void Settle() { runtime().RunFrames(5); }
    Engine::Runtime& runtime() { return *Runtime; }
    CharacterView* Worn() const { return hero->CharacterView.Get(); }
    std::string WornName() const { return Worn() ? Worn()->GetGameObject().Name() : std::string("none"); }
    // Reads the first arm solver of the worn character, so it may be called only once a character
    // is on.
    float Weight() const { return Worn()->_gunIK.Get()->_limbIkList[0].Get()->PositionWeight; }

    std::shared_ptr<CharactersSettings> settings = std::make_shared<CharactersSettings>();
    std::shared_ptr<CharactersModel> model;
    std::shared_ptr<GameModel> player = std::make_shared<GameModel>();
    std::shared_ptr<ICharacterSkinProvider> provider = std::make_shared<CharacterFakeSkinProvider>();
    HeroView* hero = nullptr;
    RunTest::Context* context = nullptr;
    CharactersController* controller = nullptr;
    std::vector<RunTest::Heard> heard;
    std::shared_ptr<std::vector<Engine::Transform*>> hatRoots;
};

} // namespace

TEST_F(CharactersControllerTest, PutsTheActiveCharacterOnTheHeroThroughTheLoader) {
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    Settle();
    ASSERT_NE(Worn(), nullptr);
    EXPECT_EQ(WornName(), "A(Clone)");
    EXPECT_EQ(Worn()->GetTransform().Parent(), &hero->GetTransform());
    EXPECT_TRUE(hero->HasCharacter());
    EXPECT_EQ(hero->Renderer(), Worn()->Renderer());
    EXPECT_NE(hero->HeroGunView(), nullptr); // the hero found the character's gun
    // Exactly one report: the hat's owner needs the new head once for each character put on.
    ASSERT_EQ(hatRoots->size(), 1u);
    EXPECT_EQ(hatRoots->front(), Worn()->HatRootTransform());
    EXPECT_EQ(Worn()->ActiveHair()->Name(), "HairCropped"); // before any hat asked
}

TEST_F(CharactersControllerTest, AStoredIndexOutsideTheRosterIsClampedAndWrittenBackUnsaved) {
    // Drops Missing, so the last index is 2 and belongs to C, which can load. The stored 7 is then
    // clamped to 2.
    settings->Skins.pop_back(); // three characters
    model = std::make_shared<CharactersModel>(settings);
    const std::string stored = R"({"_skinStates":[],"_skins":[],"ActiveSkinIndex":7})";
    // The state goes in before Start, and the model is rebuilt above because the one from SetUp
    // was made for four characters.
    Store(CharactersModel::StateKey, stored);
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    Settle();
    EXPECT_EQ(WornName(), "C(Clone)");
    EXPECT_EQ(model->ActiveSkinIndex, 2);
    // The clamped index is in the model only. The stored text still says 7, so loading by itself
    // writes nothing.
    EXPECT_EQ(StoredOnDisk(CharactersModel::StateKey), stored);
}

TEST_F(CharactersControllerTest, SwitchingBackReusesTheInstanceAndTheHairFollowsTheHat) {
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    Settle();
    // Kept to compare instances later: the same name would not prove that the object was reused.
    CharacterView* first = Worn();
    context->DispatchEvent(CharactersEvents::HairStyleChanged, SkinHairStyle::Full);
    EXPECT_EQ(first->ActiveHair()->Name(), "HairFull");

    // No event is dispatched here: the controller follows the change through the model alone.
    model->SetActiveSkinIndex(1);
    Settle();
    EXPECT_EQ(WornName(), "B(Clone)");
    // The character taken off is switched off, not destroyed, which is what lets the way back find
    // it again.
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(Worn()->ActiveHair()->Name(), "HairFull"); // the new character shows the hat's hair
    model->SetActiveSkinIndex(0);
    Settle();
    EXPECT_EQ(Worn(), first);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    // The whole map is compared, so it also shows that C, which was not worn, was not built.
    EXPECT_EQ(builds, (std::map<std::string, int>{{"A", 1}, {"B", 1}}));
    // A, B and A again give three reports. Reusing an instance has to report its head too, or the
    // hat would stay on the previous character.
    EXPECT_EQ(hatRoots->size(), 3u);

    // A style this character has no hair for shows none.
    context->DispatchEvent(CharactersEvents::HairStyleChanged, SkinHairStyle::Headphones);
    EXPECT_EQ(first->ActiveHair(), nullptr);
    for (const HairData& hair : first->_hairData) EXPECT_FALSE(hair.HairObject.Get()->ActiveSelf());
}

TEST_F(CharactersControllerTest, ACharacterThatCannotLoadLeavesTheWornOneOn) {
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    Settle();
    CharacterView* first = Worn();
    // The model accepts the index before anything is loaded, so model and hero may differ after a
    // failed load: index 3 is active while A is still worn.
    model->SetActiveSkinIndex(3); // its template is not in the game
    Settle();
    EXPECT_EQ(Worn(), first);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Log.Contains(Engine::LogType::Error, "The character Missing could not be put on the hero"));
    EXPECT_EQ(hatRoots->size(), 2u); // the hat is told where the head is again
}

TEST_F(CharactersControllerTest, TheGunSnapsAndReleasesAsTheLevelGoesOn) {
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    Settle();
    // Switched off first, so that finding it on at the end proves something turned it on.
    hero->HeroGunView()->IsGunActive = false;
    struct Step {
        const char* Name;
        std::function<void()> Send;
        float Weight;
    };
    // The order matters, as each step starts from the weight the one before it left. Values
    // alternate between 1 and 0, so a step whose event was ignored would show the old weight and
    // fail.
    const Step steps[] = {
        {"level start", [&] { context->DispatchEvent(LevelEvents::Started); }, 1.0f},
        {"arena", [&] { context->DispatchEvent(GameEvents::ArenaReached); }, 0.0f},
        {"battle start", [&] { context->DispatchEvent(BattleEvents::Started); }, 1.0f},
        {"restart", [&] { context->DispatchEvent(LevelEvents::Restart); }, 0.0f},
        {"level start again", [&] { context->DispatchEvent(LevelEvents::Started); }, 1.0f},
        {"hero death", [&] { context->DispatchEvent(GameEvents::HeroDead, FailType::Saw); }, 0.0f},
    };
    for (const Step& step : steps) {
        step.Send();
        // Read straight after the event with no frame in between: the weight must jump to its
        // value and not blend towards it.
        EXPECT_EQ(Weight(), step.Weight) << step.Name;
    }
    EXPECT_TRUE(hero->HeroGunView()->IsGunActive); // switched on at the level start
}

TEST_F(CharactersControllerTest, FootstepsOfTheWornCharacterAndGateContactsAreForwardedOnce) {
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    Settle();
    CharacterView* first = Worn();
    // Going A, B, A, B puts each character on twice. If the footstep subscription were added again
    // without the old one being removed, a single step would be recorded more than once.
    model->SetActiveSkinIndex(1);
    Settle();
    model->SetActiveSkinIndex(0);
    Settle();
    model->SetActiveSkinIndex(1);
    Settle();
    // Sent by A while B is worn, so it must leave no entry. The one Footstep expected below comes
    // from B.
    first->OnFootstep(); // no longer worn
    Worn()->OnFootstep();
    hero->OnGateTriggerEnter.Invoke(nullptr);
    hero->OnGateTriggerExit.Invoke(nullptr);
    EXPECT_EQ(RunTest::Names(heard), (std::vector<std::string>{"Footstep", "GateEnter", "GateLeave"}));
}

TEST_F(CharactersControllerTest, ThePrizeListsAreBuiltAtLoadExceptOnAFirstStartWhereTheIntroBuildsThem) {
    // The concrete pointer is kept beside the interface one, because only it can read the count.
    auto counting = std::make_shared<CountingProvider>();
    provider = counting;
    Start();
    context->DispatchEvent(GameEvents::PlayerStateLoaded); // level counter 0: a first start
    EXPECT_TRUE(controller->IsFirstTimeAvailable());
    EXPECT_EQ(counting->Initialized, 0);
    // Unlocks everything, so that the Locked states checked below can only come from what happens
    // when the intro closes.
    model->UnlockAllSkins();
    // Another popup closing must not count as the end of the intro, so the popup's name has to be
    // compared.
    context->DispatchEvent(Corvane::Popups::PopupsEvents::Hidden, std::string("Settings"));
    EXPECT_EQ(counting->Initialized, 0);
    context->DispatchEvent(Corvane::Popups::PopupsEvents::Hidden, std::string(CharactersController::IntroPopup));
    EXPECT_EQ(counting->Initialized, 1);
    // Starts at 1 because character 0 is the applied one, which locking leaves as it is.
    for (size_t i = 1; i < model->Skins().size(); ++i) EXPECT_EQ(model->Skins()[i].State, CharacterSkinState::Locked) << i;

    // With the level number above 0 it is no longer a first start, so the next load builds the
    // lists at once and the count goes from 1 to 2.
    player->IncreaseLevelNumber();
    EXPECT_FALSE(controller->IsFirstTimeAvailable());
    context->DispatchEvent(GameEvents::PlayerStateLoaded);
    EXPECT_EQ(counting->Initialized, 2);
}
