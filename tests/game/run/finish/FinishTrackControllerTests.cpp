/*
 * Runs the finish track controller on a small hand-built track and checks its whole cycle:
 * building hidden segments, placement behind the last arena, the slide after a won battle, the
 * paint that follows the boss, and the reset on load or restart. The fixture registers templates,
 * fills the settings with round numbers, wires the view by hand and runs the controller in a bare
 * context. Tests then drive it through events, model fields and frames, and read positions, active
 * flags and renderer colours. Ten segments of 4 units put the end segment at 40.
 */
#include "engine/app/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/context/ContextBase.h"
#include "game/run/finish/FinishTrackController.h"
#include "game/run/level/FinishTrackViews.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/shell/data/ShaderProperties.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/EnvironmentSettings.h"
#include "game/shell/settings/gameplay/UpgradesSettings.h"
#include "game/shell/utils/MultiplierTextUtil.h"
#include "tests/game/support/BareContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Game;
using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

// The same two names are used to register the templates and to refer to them in the settings; they
// have to match for the controller to build its segments.
constexpr const char* SegmentTemplate = "Tests/FinishTrack/Segment";
constexpr const char* EndTemplate = "Tests/FinishTrack/End";

using Context = TestSupport::BareContext;

// Values above 1 are passed through as they are; the last segment's brightened colour needs 1.05.
Engine::Color Grey(float value) { return {value, value, value, 1.0f}; }

// Colours of a segment as its renderer holds them.
std::pair<Engine::Color, Engine::Color> ColorsOf(const FinishTrackSegmentView& segment) {
    // Colours are read from the renderer's property block, not from its material: segments share a
    // material, yet each has its own paint.
    Engine::MaterialPropertyBlock block;
    segment._renderer.Get()->GetPropertyBlock(block);
    return {block.GetColor(ShaderProperties::ColorR()), block.GetColor(ShaderProperties::ColorG())};
}

// Alpha is not compared. The tolerance absorbs float rounding in the gradient and the brightening.
void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

class FinishTrackControllerTest : public ::testing::Test {
protected:
    // Order matters here: templates and settings must be complete before the controller is run at
    // the end, since that is when the track gets built from them.
    FinishTrackControllerTest() {
        ObjectTemplates::Register(SegmentTemplate, [](Engine::GameObject& root) {
            root.AddComponent<FinishTrackSegmentView>()->_renderer =
                Engine::Handle<Engine::MeshRenderer>(root.AddComponent<Engine::MeshRenderer>());
        });
        ObjectTemplates::Register(EndTemplate, [](Engine::GameObject& root) {
            auto* view = root.AddComponent<FinishTrackEndSegmentView>();
            view->_renderer = Engine::Handle<Engine::MeshRenderer>(root.AddComponent<Engine::MeshRenderer>());
            // The end view is a segment view with a text on top, so ColorsOf works on it too. The
            // text starts empty; whatever the tests find in it was written by the controller.
            view->_multiplierText = Engine::Handle<Engine::Text3D>(root.AddComponent<Engine::Text3D>(""));
        });
        settings->ArenaOffset = {0.0f, 0.5f, 10.0f};
        settings->SegmentLength = 4.0f;
        settings->TotalSegments = 10;
        settings->ShowSegmentsDuration = 0.5f;
        // The speed and delay apply once the boss is past the last segment: the paint then runs on
        // alone and waits 0.25 s before it reaches the end segment.
        settings->LastSegmentsPaintingSpeed = 100.0f;
        settings->LastSegmentPaintingDelay = 0.25f;
        settings->SecondColorBrightness = 0.1f;
        settings->TrackColorA = {1.0f, 0.5f, 0.0f, 1.0f};
        settings->TrackColorB = {0.0f, 0.5f, 1.0f, 1.0f};
        // Black to white: gradient(t) is grey t.
        settings->TrackGradient = Engine::Gradient({{Engine::Color::Black(), 0.0f}, {Engine::Color::White(), 1.0f}},
                                                   {{1.0f, 0.0f}, {1.0f, 1.0f}});
        settings->SegmentPrefab = TemplateRef(SegmentTemplate);
        settings->EndPrefab = TemplateRef(EndTemplate);
        upgrades->TotalMultipliers = 5;
        upgrades->MinBaseMultiplier = 1.5f;
        upgrades->MultiplierStep = 0.5f;

        Engine::GameObject* track = Engine::GameObject::Create("FinishTrack");
        collider = track->AddComponent<Engine::BoxCollider>();
        // A depth of 1 is deliberately not the final one; the controller has to stretch it to the
        // length of the track.
        collider->SetSize({6.0f, 4.0f, 1.0f});
        Engine::GameObject* container = Engine::GameObject::Create("Segments", &track->GetTransform());
        view = track->AddComponent<FinishTrackView>();
        view->_collider = Engine::Handle<Engine::BoxCollider>(collider);
        view->_segmentsContainer = Engine::Handle<Engine::Transform>(&container->GetTransform());
        // One unturned arena at the origin. The track is moved behind an arena only by a load, so
        // in tests without one it stays at the origin and the boss's z is also the distance along
        // the track.
        model->ActiveArenasData = {ArenaTransformData({0.0f, 0.0f, 0.0f}, Engine::IdentityRotation())};
        controller = std::make_shared<FinishTrackController>(*view, model, settings, multipliers);
        context->Run(controller);
    }
    // Assumes the runtime's default of 60 frames a second. Adding 0.5 rounds to the nearest frame,
    // so a product just below a whole number does not lose one: 0.05 s gives 3 frames, 0.6 s gives
    // 36.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Members are initialised in this order, and it counts: the runtime comes before the context's
    // game object, and the model and upgrades before the multiplier service that takes them.
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<FinishTrackSettings> settings = std::make_shared<FinishTrackSettings>();
    std::shared_ptr<UpgradesSettings> upgrades = std::make_shared<UpgradesSettings>();
    std::shared_ptr<MultiplierService> multipliers = std::make_shared<MultiplierService>(model, upgrades);
    Context* context = Engine::GameObject::Create("Context")->AddComponent<Context>();
    Engine::BoxCollider* collider = nullptr;
    FinishTrackView* view = nullptr;
    std::shared_ptr<FinishTrackController> controller;
};

} // namespace

TEST_F(FinishTrackControllerTest, BuildsItsSegmentsAlongTheTrackAndTheEndAfterThem) {
    const std::vector<FinishTrackSegmentView*> segments = controller->Segments();
    // Fatal on purpose: the checks below index into the list and would read past its end if it
    // were short.
    ASSERT_EQ(segments.size(), 10u);
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i]->GetTransform().Parent(), view->SegmentsContainer());
        // Segment i sits at 4 * i, so the last one is at 36 and the end segment follows at 40.
        EXPECT_EQ(segments[i]->GetTransform().LocalPosition(), Engine::Vector3(0.0f, 0.0f, 4.0f * static_cast<float>(i)));
        EXPECT_FALSE(segments[i]->GetGameObject().ActiveSelf());
    }
    ASSERT_NE(controller->EndSegment(), nullptr);
    EXPECT_EQ(controller->EndSegment()->GetTransform().LocalPosition(), Engine::Vector3(0.0f, 0.0f, 40.0f));
    // Ten segments and the end make 11 * 4 = 44. With its centre at 22 the box covers the track
    // from 0 to 44.
    EXPECT_EQ(collider->Size().z, 44.0f);
    EXPECT_EQ(collider->Center().z, 22.0f);
    // Built hidden, with the resting colours and the highest multiplier on the end.
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(ColorsOf(*segments[3]), std::make_pair(settings->TrackColorA, settings->TrackColorB));
    EXPECT_EQ(controller->EndSegment()->_multiplierText.Get()->Text(),
              MultiplierTextUtil::ToMultiplierString(multipliers->GetMaxMultiplier()));
}

TEST_F(FinishTrackControllerTest, EachLoadPlacesTheTrackBehindTheLastArenaAndResetsIt) {
    const Engine::Quaternion turn = Engine::Rotation::Euler(0.0f, 90.0f, 0.0f);
    model->ActiveArenasData = {ArenaTransformData({5.0f, 0.0f, 0.0f}, Engine::IdentityRotation()),
                               ArenaTransformData({20.0f, 1.0f, 30.0f}, turn)};
    // The track is shown first so that the load has something to undo; hidden checks on a track
    // that was never shown would prove nothing.
    context->DispatchEvent(BattleEvents::Win);
    RunSeconds(0.6f);
    ASSERT_TRUE(view->GetGameObject().ActiveSelf());

    context->DispatchEvent(LevelEvents::Loaded);
    const Engine::Vector3 position = view->GetTransform().Position();
    // Ten units along the turned arena's forward (+x) and half a unit up.
    EXPECT_NEAR(position.x, 30.0f, 1e-4f);
    // Turned by 90 degrees, the offset (0, 0.5, 10) becomes (10, 0.5, 0). Added to the last arena
    // at (20, 1, 30) it gives (30, 1.5, 30); the first arena in the list plays no part.
    EXPECT_NEAR(position.y, 1.5f, 1e-4f);
    EXPECT_NEAR(position.z, 30.0f, 1e-4f);
    EXPECT_LT(Engine::Rotation::Angle(view->GetTransform().Rotation(), turn), 1e-2f);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    for (FinishTrackSegmentView* segment : controller->Segments()) EXPECT_FALSE(segment->GetGameObject().ActiveSelf());
}

TEST_F(FinishTrackControllerTest, TheShowSlidesTheSegmentsOutFromTheFarEnd) {
    context->DispatchEvent(BattleEvents::Win);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    const std::vector<FinishTrackSegmentView*> segments = controller->Segments();
    // Three frames, a tenth of the 0.5 s show.
    RunSeconds(0.05f);
    // Early in the slide only the far segments are out of the arena.
    EXPECT_LT(view->SegmentsContainer()->LocalPosition().z, 0.0f);
    // The container starts pulled back and slides forward to 0, so the segment farthest along
    // leaves the arena first and the nearest one last. Each is switched on only as it comes out.
    EXPECT_TRUE(segments.back()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(segments.front()->GetGameObject().ActiveSelf());
    // Together with the first step this makes 0.55 s, just past the end of the slide.
    RunSeconds(0.5f);
    EXPECT_NEAR(view->SegmentsContainer()->LocalPosition().z, 0.0f, 1e-4f);
    for (FinishTrackSegmentView* segment : segments) EXPECT_TRUE(segment->GetGameObject().ActiveSelf());

    // A restart hides everything again.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    for (FinishTrackSegmentView* segment : segments) EXPECT_FALSE(segment->GetGameObject().ActiveSelf());
}

TEST_F(FinishTrackControllerTest, ThePaintFollowsTheBossWithTheGradientAndEndsOnTheEndSegment) {
    const std::vector<FinishTrackSegmentView*> segments = controller->Segments();
    // The paint runs 2 units behind the boss; segment 3 (centre 12, half length 2) is passed.
    model->BossPosition = {0.0f, 0.0f, 16.1f};
    // The paint is applied while the event is handled; the checks below run before any frame has
    // passed.
    context->DispatchEvent(GameEvents::FinalKick);
    // The painting step is 1 / 20: segment 3 gets gradient(0.3) and gradient(0.35) brightened.
    ExpectColor(ColorsOf(*segments[3]).first, Grey(0.3f));
    // Segment i takes steps 2i and 2i + 1 of 20. For segment 3 the second is 7 / 20 = 0.35, plus
    // the brightness of 0.1.
    ExpectColor(ColorsOf(*segments[3]).second, Grey(0.45f));
    ExpectColor(ColorsOf(*segments[0]).first, Grey(0.0f));
    // The paint stands at 16.1 - 2 = 14.1, beyond the end of segment 3 at 14 but short of the
    // centre of segment 4 at 16.
    EXPECT_EQ(ColorsOf(*segments[4]), std::make_pair(settings->TrackColorA, settings->TrackColorB));

    // Past the centre of segment 4 but not its end: half painted.
    model->BossPosition = {0.0f, 0.0f, 19.5f};
    runtime.RunFrame();
    // Now the paint is at 17.5, between the centre at 16 and the end at 18. The first colour
    // changes at the centre, the second only at the end.
    ExpectColor(ColorsOf(*segments[4]).first, Grey(0.4f));
    EXPECT_EQ(ColorsOf(*segments[4]).second, settings->TrackColorB);

    // Beyond the last segment the paint runs on by itself.
    model->BossPosition = {0.0f, 0.0f, 80.0f};
    runtime.RunFrames(3);
    ExpectColor(ColorsOf(*segments[9]).first, Grey(0.9f));
    // 0.95 + 0.1 = 1.05: the brightening is not clamped to 1.
    ExpectColor(ColorsOf(*segments[9]).second, Grey(1.05f));
    // Three frames are 0.05 s, less than the delay of 0.25 s, so the end segment must still be at
    // rest. The 0.3 s that follow take it past the delay.
    EXPECT_EQ(ColorsOf(*controller->EndSegment()), std::make_pair(settings->TrackColorA, settings->TrackColorB));
    RunSeconds(0.3f);
    ExpectColor(ColorsOf(*controller->EndSegment()).first, settings->TrackColorA);
    // The end segment keeps its first colour; only the second is painted, with the gradient's last
    // value and no brightening.
    ExpectColor(ColorsOf(*controller->EndSegment()).second, Grey(1.0f));

    // The next reset puts the resting colours back.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_EQ(ColorsOf(*segments[3]), std::make_pair(settings->TrackColorA, settings->TrackColorB));
}

TEST_F(FinishTrackControllerTest, APresetRestylesTheSegmentsAndItsColoursRestAtTheNextReset) {
    auto arena = Engine::Material::Lit("TestArena", Engine::Color::White());
    // Both colours differ from those in the settings, so a controller that kept the old ones would
    // be caught.
    arena->SetColor("_ColorR", {0.2f, 0.3f, 0.4f, 1.0f});
    arena->SetColor("_ColorG", {0.6f, 0.7f, 0.8f, 1.0f});
    Engine::Resources::Register<Engine::Material>("materials/Tests/FinishArena", arena);
    EnvironmentPreset preset;
    preset.ArenaMaterial = MaterialRef("materials/Tests/FinishArena");
    context->DispatchEvent(GameEvents::EnvironmentPresetApplied, &preset);
    for (FinishTrackSegmentView* segment : controller->Segments()) {
        // Pointers are compared: the segments must share the registered material itself, not a
        // copy with equal values.
        EXPECT_EQ(segment->_renderer.Get()->SharedMaterial().get(), arena.get());
    }
    EXPECT_EQ(controller->EndSegment()->_renderer.Get()->SharedMaterial().get(), arena.get());
    // From here on the resting colours come from the preset's material instead of the settings.
    // The renderers are checked after a load, because the reset is what writes resting colours to
    // the segments.
    EXPECT_EQ(controller->TrackColorA(), Engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(controller->TrackColorB(), Engine::Color(0.6f, 0.7f, 0.8f, 1.0f));
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(ColorsOf(*controller->Segments()[0]), std::make_pair(controller->TrackColorA(), controller->TrackColorB()));
}

TEST_F(FinishTrackControllerTest, APowerUpgradeRewritesTheEndMultiplierAtOnce) {
    const std::string before = controller->EndSegment()->_multiplierText.Get()->Text();
    // The event carries only the kind of upgrade; the new level is read from the model, so it has
    // to be set before the dispatch.
    model->PowerLevel = 20;
    context->DispatchEvent(GameEvents::Upgrade, UpgradeType::Power);
    const std::string after = controller->EndSegment()->_multiplierText.Get()->Text();
    // Without this check the test would also pass if the power level had no influence on the
    // highest multiplier.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, MultiplierTextUtil::ToMultiplierString(multipliers->GetMaxMultiplier()));
}

TEST_F(FinishTrackControllerTest, MadeInactiveItHidesTheTrack) {
    context->DispatchEvent(BattleEvents::Win);
    ASSERT_TRUE(view->GetGameObject().ActiveSelf());
    // Nothing is dispatched and no frame runs afterwards: deactivating the controller must hide
    // the track by itself, even in the middle of the show.
    controller->SetActive(false);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}
