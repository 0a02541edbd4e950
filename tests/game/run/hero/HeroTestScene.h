/*
 * Assembles a playable hero without loading a scene, and gives tests the handles to drive it and
 * read the outcome. SetUp wires the hero while he is inactive and wakes him, then fills the
 * context, activates it and runs one frame so that the bindings take effect. After that it wears
 * the character and sends Loaded. A test then acts through Dispatch, Step and Frames, and reads
 * the recorder, the model or the body. Model, road and settings are shared pointers held in common
 * with the controllers' bindings, so a change made by the test reaches the same objects.
 */
#pragma once
// A small world for the hero runner: a curved test road, the hero object with a stand-in
// character (clip player, renderer, character gun), and a context that binds what the hero
// controller takes, plus a recorder of the events he sends. The context's frame walks are off,
// so a test steps the fixed motion itself (Step) and runs frames only for the routines.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineComponent.h"
#include "engine/time/Time.h"
#include "framework/context/ContextBase.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/run/hero/HeroController.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/data/GameEnum.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace HeroTest {

using namespace Game;
using namespace Game::Events;

// What the hero sends, as the test sees it.
class Recorder : public Corvane::Essence::Controller {
public:
    // Listening begins in the constructor, so the recorder counts from the moment the context
    // creates it. Nothing here resets the counts, so a test that sends an event twice must expect
    // 2, or clear the field itself in between.
    Recorder() {
        AddListener(GameEvents::MeterPassed, [this] { ++Meters; });
        AddListener(GameEvents::AlmostSplineEndReached, [this] { ++SplineEnds; });
        AddListener(GameEvents::HeroDamaged, [this](const HeroDamageSource& source) { Damages.push_back(source); });
        AddListener(GameEvents::HeroDead, [this](const FailType& type) { Deaths.push_back(type); });
        AddListener(LevelEvents::Started, [this] { ++Starts; });
    }
    int Meters = 0;
    int SplineEnds = 0;
    int Starts = 0;
    std::vector<HeroDamageSource> Damages;
    std::vector<FailType> Deaths;
};
REFLECT_TYPE(Recorder, Corvane::Essence::Controller);

class Context : public Engine::Behaviour<Context, Corvane::Essence::ContextBase> {
public:
    // Not owned. InstallBindings dereferences it, so it must be set before the context object is
    // activated.
    HeroView* View = nullptr;
    std::shared_ptr<GameModel> Model = std::make_shared<GameModel>();
    // Empty until SetUp fills it, as is Touch below, while the model, road and shoot settings
    // start with default objects.
    std::shared_ptr<HeroSettings> Settings;
    std::shared_ptr<RoadService> Road = std::make_shared<RoadService>();
    std::shared_ptr<TouchUtil> Touch;
    std::shared_ptr<ShootSettings> Shoot = std::make_shared<ShootSettings>();
    // More bindings of a test (input controllers), after the hero's.
    std::function<void(Context&)> MoreBindings;

    // Looks through the direct children of the root controller and returns the first that casts to
    // T, or null. A controller nested deeper is not found, and a class derived from T also
    // matches.
    template <class T>
    T* Find() const {
        for (const auto& child : RootController().Children())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    // Public so that a MoreBindings callback, which is handed only the Context, can add a
    // controller of its own.
    template <class T>
    void BindControllerHere() {
        BindController<T>();
    }

protected:
    // The instances are bound ahead of the controllers that take them. The recorder follows the
    // hero, and the test's own bindings come last. MoreBindings is tested first because calling an
    // empty std::function throws.
    void InstallBindings() override {
        BindInstance<HeroView>(*View);
        BindInstance<GameModel>(Model);
        BindInstance<HeroSettings>(Settings);
        BindInstance<RoadService>(Road);
        BindInstance<TouchUtil>(Touch);
        BindInstance<ShootSettings>(Shoot);
        BindController<HeroController>();
        BindController<Recorder>();
        if (MoreBindings) MoreBindings(*this);
    }
};

// A hazard of the test: says Saw.
class SawView : public Engine::Behaviour<SawView, DamageBaseView> {
public:
    FailType GetFailType() const override { return FailType::Saw; }
};

// The text lives in a static slot chosen by the trigger's numeric value, so that value must lie
// between 0 and 15. The returned pointer outlives the call, but a later call for the same trigger
// rewrites its string. The path must equal the one MakeSettings writes, such as test/hero/Running,
// or the settings would name a clip that was not registered.
inline const char* ClipPath(AnimationTrigger trigger) {
    static std::string paths[16];
    std::string& path = paths[static_cast<int>(trigger)];
    path = "test/hero/" + ToString(trigger);
    return path.c_str();
}

// The clips: a stride, short hits and a death that holds; each on an empty rig.
inline void RegisterClips() {
    struct Entry {
        AnimationTrigger Trigger;
        float Length;
        Engine::WrapMode Wrap;
    };
    // These are the same eight triggers that MakeSettings lists by name. A new one has to be added
    // in both places to be registered and also mapped by the settings.
    const Entry entries[] = {{AnimationTrigger::Idle, 1.0f, Engine::WrapMode::Loop},
                             {AnimationTrigger::Running, 0.5f, Engine::WrapMode::Loop},
                             {AnimationTrigger::Damage, 0.2f, Engine::WrapMode::Once},
                             {AnimationTrigger::Dying, 0.5f, Engine::WrapMode::ClampForever},
                             {AnimationTrigger::Upgrade, 0.3f, Engine::WrapMode::Once},
                             {AnimationTrigger::Winning, 1.0f, Engine::WrapMode::Loop},
                             {AnimationTrigger::Happiness, 0.3f, Engine::WrapMode::Once},
                             {AnimationTrigger::Posing, 1.0f, Engine::WrapMode::Loop}};
    for (const Entry& e : entries)
        Engine::Resources::Register<Engine::AnimationClip>(ClipPath(e.Trigger),
                                                           Engine::AnimationClip::Create(ToString(e.Trigger), e.Length, e.Wrap));
}

// Goes through the settings loader instead of assigning fields, so the hero gets values that have
// been through parsing.
inline std::shared_ptr<HeroSettings> MakeSettings() {
    // The clips must be registered before the text is loaded, because the text refers to them by
    // path.
    RegisterClips();
    std::string animations;
    for (const char* name : {"Idle", "Running", "Damage", "Dying", "Upgrade", "Winning", "Happiness", "Posing"}) {
        // The comma goes in front of the second and later entries, since JSON allows none after
        // the last. One entry comes out as {"Trigger": "Idle", "AnimationClip": "test/hero/Idle",
        // "Speed": 1}.
        if (!animations.empty()) animations += ", ";
        animations += std::string(R"({"Trigger": ")") + name + R"(", "AnimationClip": "test/hero/)" + name + R"(", "Speed": 1})";
    }
    // The raw string keeps its line breaks and indentation, which JSON ignores. The animation
    // entries are spliced into the open array, and the final piece closes both the array and the
    // object.
    const std::string text = R"({"RunningSpeedZ": 0.15, "RunningSpeedX": 12, "RunningLerpX": 0.25, "MaxMoveOffsetX": 3,
        "SwipeSpeedX": 6, "KeyboardRunningSpeed": 6, "RotationOffsetX": 0.15, "MaxRotationY": 25, "RotationLerpSpeed": 0.2,
        "ImpactDistance": 2, "ImpactDuration": 0.5, "ImpactEffectDuration": 0.3,
        "ImpactEffectCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]},
        "FightPosition": {"x": 0, "y": 0, "z": -4}, "FastFightingDistance": 3, "RotationTime": 0.25,
        "ReviveAccelerationDelay": 0.25, "ReviveAccelerationDuration": 1, "GymArenaWinAccelerationDuration": 0.5,
        "DefaultAnimationFade": 0.1, "_animations": [)" + animations + "]}";
    Game::Settings::SettingsReport report;
    auto settings = SettingsTest::LoadText<HeroSettings>(text, report);
    // EXPECT and not ASSERT, because the fatal macros can only be used in functions that return
    // void. A load error therefore marks the test as failed, with the report's text, and the run
    // goes on.
    EXPECT_FALSE(report.HasErrors()) << report.ErrorText();
    return settings;
}

// A road that bends right and then runs straight: about 200 units.
inline Engine::SplineComponent& MakeCurvedRoad(RoadService& road) {
    // The tangents are positions in the same space as the points, not offsets from them. The first
    // segment leaves the origin along z and swings to x = 30; its chord is about 85 units, and the
    // straight second segment adds 120.
    std::vector<Engine::SplinePoint> points(3);
    points[0] = Engine::SplinePoint(Engine::Vector3(0, 0, 0));
    points[0].Tangent2 = Engine::Vector3(0, 0, 30);
    points[1] = Engine::SplinePoint(Engine::Vector3(30, 0, 80));
    // Both handles of the middle point lie at x = 30, one 30 units before it and one 30 after, so
    // the bend joins the straight without a kink.
    points[1].Tangent = Engine::Vector3(30, 0, 50);
    points[1].Tangent2 = Engine::Vector3(30, 0, 110);
    points[2] = Engine::SplinePoint(Engine::Vector3(30, 0, 200));
    points[2].Tangent = Engine::Vector3(30, 0, 170);
    Engine::Spline spline(Engine::SplineType::Bezier, 40, points);
    auto* component = Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>(std::move(spline));
    road.SetSpline(*component);
    return *component;
}

class Fixture : public ::testing::Test {
protected:
    // The runtime takes its options at construction, so a derived fixture must choose editor mode
    // here; SetUp would be too late. Options is static because it runs before the members exist.
    explicit Fixture(bool editor = false) : runtime(Options(editor)) {}
    static Engine::RuntimeOptions Options(bool editor) {
        Engine::RuntimeOptions options;
        options.IsEditor = editor;
        return options;
    }

    void SetUp() override {
        // Matches the 60 frames per second that Seconds counts with.
        Engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
        Engine::Screen::SetSize(1000, 800);
        hero = Engine::GameObject::Create("Hero");
        // Stays inactive until the components, handles and gun flags are in place, so that he
        // wakes fully wired.
        hero->SetActive(false);
        hero->SetTag("Hero");
        body = hero->AddComponent<Engine::Rigidbody>();
        body->SetKinematic(true);
        hero->AddComponent<Engine::CapsuleCollider>()->SetTrigger(true);
        view = hero->AddComponent<HeroView>();
        view->_rigidbody = Engine::Handle<Engine::Rigidbody>(body);

        Engine::GameObject* model = Engine::GameObject::Create("Character", &hero->GetTransform());
        player = model->AddComponent<Engine::ClipPlayer>();
        renderer = model->AddComponent<Engine::MeshRenderer>(Engine::Material::Lit("Character", Engine::Color::White()));
        character = model->AddComponent<CharacterView>();
        character->_clipPlayer = Engine::Handle<Engine::ClipPlayer>(player);
        character->_renderer = Engine::Handle<Engine::Renderer>(renderer);
        Engine::GameObject* pivot = Engine::GameObject::Create("GunPivot", &model->GetTransform());
        gun = Engine::GameObject::Create("Gun", &pivot->GetTransform())->AddComponent<GunView>();
        gun->_isCharacterGun = true;
        // The medium size goes with the medium damage of 14 and rate of 4 put into the shoot
        // settings below.
        gun->gunSize = GunSize::Medium;
        hero->SetActive(true);

        // The road receives its spline before the context starts, so the controller does not meet
        // an empty road.
        MakeCurvedRoad(*roadService);
        contextObject = Engine::GameObject::Create("Context");
        contextObject->SetActive(false);
        context = contextObject->AddComponent<Context>();
        context->View = view;
        // Replaces the context's default road, so that BodyOffset and the hero measure against the
        // same one.
        context->Road = roadService;
        context->Settings = MakeSettings();
        context->Shoot->mediumGunDamage = 14.0f;
        context->Shoot->mediumGunRate = 4.0f;
        BeforeStart(*context);
        // Created after the hook, so a Touch assigned in BeforeStart is replaced here, whereas
        // changes to the model, settings or bindings stay.
        context->Touch = std::make_shared<TouchUtil>();
        contextObject->SetActive(true);
        runtime.RunFrame();
        // A failed assertion here ends SetUp, and the test framework then skips the test body, so
        // tests need not check the pointers again.
        ASSERT_TRUE(context->IsInitialized());
        // The fixed motion is stepped by the test.
        context->IsEnabled = false;
        controller = context->Find<HeroController>();
        recorder = context->Find<Recorder>();
        ASSERT_NE(recorder, nullptr);
        ASSERT_NE(controller, nullptr);
        WearCharacter();
        Dispatch(LevelEvents::Loaded);
    }
    // Hook for changing the model, settings or MoreBindings while the context is filled but still
    // inactive. The controller and recorder are still null at this point.
    virtual void BeforeStart(Context&) {}

    // The view gets its renderer, player, gun and character before CharacterSet is sent, so a
    // listener finds them ready. The cast gives the null payload the pointer type that the event's
    // template needs.
    void WearCharacter() {
        view->SetCharacter(character->PropertyBlock, *renderer, *player);
        view->InitGunView();
        view->CharacterView = Engine::Handle<CharacterView>(character);
        context->DispatchEvent(CharactersEvents::CharacterSet, static_cast<Engine::Transform*>(nullptr));
    }

    void Dispatch(const Corvane::Essence::CorvaneEvent<>& event) { context->DispatchEvent(event); }
    // T is deduced from the event and from the value, and the two must agree: an event carrying a
    // float takes 1.0f, while a plain 1 does not compile.
    template <class T>
    void Dispatch(const Corvane::Essence::CorvaneEvent<T>& event, const T& value) {
        context->DispatchEvent(event, value);
    }
    // Calls the hero controller's fixed update directly and runs no frame, so routines that wait
    // for frames do not advance here.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) controller->FixedUpdate();
    }
    void Frames(int count) { runtime.RunFrames(count); }
    // Frames for a span of scaled time, one more for the routine's last step.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f) + 1); }

    GameModel& Model() { return *context->Model; }
    HeroSettings& Settings() { return *context->Settings; }
    // Projects the rigid body's own position, not the transform's.
    float BodyOffset() { return roadService->GetProjectionData(body->Position()).Offset; }
    // Gives Unknown while the controller has no animations, so it can be called at that stage too.
    AnimationTrigger Clip() const {
        return controller->Animations() ? controller->Animations()->CurrentTrigger : AnimationTrigger::Unknown;
    }
    // Puts the monster straight into the model's squad and sends no event. The returned pointer
    // shares the stored object, so later edits through it show in the model.
    MonsterDataPtr AddSquadMonster(IMonsterBodyView* monsterView = nullptr) {
        auto monster = std::make_shared<MonsterData>(MonsterType::Cat, monsterView, std::make_shared<MonsterModel>(MonsterType::Cat));
        Model().SquadMonsters.push_back(monster);
        return monster;
    }

    // Declared first so that it is built before the other members and destroyed after them. The
    // raw pointers below own nothing and are filled in SetUp.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    std::shared_ptr<RoadService> roadService = std::make_shared<RoadService>();
    Engine::GameObject* hero = nullptr;
    Engine::Rigidbody* body = nullptr;
    HeroView* view = nullptr;
    Engine::ClipPlayer* player = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    CharacterView* character = nullptr;
    GunView* gun = nullptr;
    Engine::GameObject* contextObject = nullptr;
    Context* context = nullptr;
    HeroController* controller = nullptr;
    Recorder* recorder = nullptr;
};

} // namespace HeroTest
