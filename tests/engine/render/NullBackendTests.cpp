/*
 * Runs whole frames through a runtime and reads back what the null backend recorded, so rendering
 * can be checked without drawing to a screen. A typical test builds objects, runs one or more
 * frames and then looks items up by object name. Frame contents change only when a frame has run,
 * whereas particle calls such as Play, Stop, Clear and Emit are counted as effects at once. Tests
 * that depend on time set the frame delta first, so that their counts follow from simple sums.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Gives the tests a runtime, a shared box mesh and helpers for common objects. gtest builds a new
// fixture for each test, so the runtime and the mesh start afresh every time.
class RenderTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed, so the runtime already exists when the
    // render system is first asked for here.
    void SetUp() override { RenderSystem::Current(); }
    Runtime runtime;
    // Dereferences without a check, so it may be used only while the current backend is the null
    // one.
    NullRenderBackend& Null() { return *RenderSystem::Current().Null(); }

    // Every box uses the same mesh, so tests tell the recorded draws apart by the object name
    // given here or by material.
    GameObject* Box(const std::string& name, std::shared_ptr<Material> material, Vector3 position = Vector3(0.0f)) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<MeshFilter>(mesh);
        go->AddComponent<MeshRenderer>(std::move(material));
        return go;
    }
    GameObject* MainCamera(Vector3 position = {0, 0, -10}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition(position);
        // The comma operator adds the camera first and then yields go, so the caller gets the
        // object and not the component.
        return go->AddComponent<Camera>(), go;
    }

    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(Primitives::Box());
};

} // namespace

TEST_F(RenderTest, RecordsEnabledMeshRenderersOnActiveObjectsOnly) {
    auto red = Material::Lit("Red", Color::Red());
    GameObject* a = Box("a", red, {1, 2, 3});
    GameObject* b = Box("b", red);
    GameObject* c = Box("c", red);
    b->GetComponent<MeshRenderer>()->SetEnabled(false);
    c->SetActive(false);
    GameObject* noMesh = GameObject::Create("no mesh");
    // A renderer without a MeshFilter has nothing to draw: it must not appear in the frame, yet it
    // still counts as a renderer further down.
    noMesh->AddComponent<MeshRenderer>(red);
    runtime.RunFrame();

    ASSERT_EQ(Null().FrameCount(), 1u);
    const auto& frame = Null().LastFrame();
    // Four renderers exist, but b is disabled, c is inactive and the last one has no mesh, which
    // leaves only a.
    ASSERT_EQ(frame.Meshes.size(), 1u);
    const MeshDrawItem* item = Null().FindMesh("a");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MaterialData->Name, "Red");
    EXPECT_EQ(item->MeshData->Name, "Box");
    // glm matrices are stored by column, so World[3] is the translation column and holds the
    // object's position.
    EXPECT_EQ(Vector3(item->World[3]), Vector3(1, 2, 3));
    EXPECT_EQ(item->Params.BaseColor, Color::Red());

    c->SetActive(true);
    b->GetComponent<MeshRenderer>()->SetEnabled(true);
    Object::Destroy(a);
    runtime.RunFrames(2); // destroyed at the end of the first
    EXPECT_EQ(Null().LastFrame().Meshes.size(), 2u);
    EXPECT_EQ(Null().FindMesh("a"), nullptr);
    EXPECT_EQ(RenderSystem::Current().RendererCount(), 3u); // b, c and the one without a mesh
}

TEST_F(RenderTest, PropertyBlocksAreCopiedPerRendererAndReadBack) {
    auto shared = Material::Lit("Monster", Color::White());
    GameObject* a = Box("a", shared);
    Box("b", shared);
    auto* ra = a->GetComponent<MeshRenderer>();

    MaterialPropertyBlock block;
    ra->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat("_Damage", 0.5f);
    block.SetColor("_HighlightColor", Color::Green());
    // From here on, a and b differ only in this block. The checks below read both the resolved
    // Params and the raw Block, because b must show neither the values nor an entry.
    ra->SetPropertyBlock(block);
    block.SetFloat("_Damage", 0.9f); // the renderer kept a copy
    runtime.RunFrame();

    const auto* ia = Null().FindMesh("a");
    const auto* ib = Null().FindMesh("b");
    ASSERT_TRUE(ia && ib);
    EXPECT_FLOAT_EQ(ia->Params.Damage, 0.5f);
    EXPECT_EQ(ia->Params.HighlightColor, Color::Green());
    EXPECT_FLOAT_EQ(ia->Block.GetFloat(ShaderIds::Damage()), 0.5f);
    EXPECT_FLOAT_EQ(ib->Params.Damage, 0.0f);
    EXPECT_TRUE(ib->Block.Empty());
    EXPECT_EQ(ia->MaterialData, ib->MaterialData); // still one shared material

    MaterialPropertyBlock readBack;
    ra->GetPropertyBlock(readBack);
    EXPECT_FLOAT_EQ(readBack.GetFloat("_Damage"), 0.5f);
    // An empty block removes the earlier overrides, so Damage falls back to what the material
    // gives, which is 0.
    ra->SetPropertyBlock(MaterialPropertyBlock());
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(Null().FindMesh("a")->Params.Damage, 0.0f);
}

TEST_F(RenderTest, OwnMaterialIsMadeOnceAndLeavesTheSharedOneAlone) {
    auto shared = Material::Lit("Road", Color::Gray());
    GameObject* a = Box("a", shared);
    GameObject* b = Box("b", shared);
    auto* ra = a->GetComponent<MeshRenderer>();
    // The first call makes a copy for this renderer and later calls return that same copy. Without
    // that, each call would drop changes made through the previous one.
    auto own = ra->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->GetMaterial(), own);
    own->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(shared->GetColor(), Color::Gray());
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), shared);

    // A clone of the object gets its own copy of the owned material.
    GameObject* clone = Object::Instantiate(*a);
    auto cloneMaterial = clone->GetComponent<MeshRenderer>()->SharedMaterial();
    EXPECT_NE(cloneMaterial, own);
    EXPECT_EQ(cloneMaterial->GetColor(), own->GetColor());

    // Several materials draw the mesh once each.
    ra->SetSharedMaterials({shared, Material::Unlit("Overlay", Color::Blue())});
    runtime.RunFrame();
    int drawsOfA = 0;
    // The comparison adds 0 or 1. Draws by b and the clone are left out, so the expected 2 stands
    // for one draw per material in a's list.
    for (auto& item : Null().LastFrame().Meshes) drawsOfA += item.ObjectName == "a";
    EXPECT_EQ(drawsOfA, 2);
}

TEST_F(RenderTest, CamerasAreRecordedInDepthOrderAndRoundTripThroughTheFrameMatrices) {
    Screen::SetSize(540, 960);
    GameObject* overlayCam = GameObject::Create("UI Camera");
    // This camera is created first but has the higher depth, so finding it second in the frame
    // shows that depth decides the order and not creation.
    overlayCam->AddComponent<Camera>()->Depth = 5;
    GameObject* cam = MainCamera({1, 2, -10});
    // The tilt and the offset keep the view matrix from being trivial; an error in rotation order
    // or sign would go unnoticed with a camera that looks straight ahead.
    cam->GetTransform().SetEulerAngles({10, 20, 0});
    auto* camera = cam->GetComponent<Camera>();
    camera->FieldOfView = 50;
    camera->ClearColor = Color::Blue();
    runtime.RunFrame();

    const auto& frame = Null().LastFrame();
    ASSERT_EQ(frame.Cameras.size(), 2u);
    EXPECT_EQ(frame.Cameras[0].Name, "Main Camera");
    EXPECT_EQ(frame.Cameras[1].Name, "UI Camera");
    EXPECT_EQ(frame.Cameras[0].Background, Color::Blue());
    EXPECT_EQ(frame.Width, 540);
    EXPECT_EQ(frame.Height, 960);

    // What the backend projects with is what the camera reports, and back again.
    const RenderCameraData& data = frame.Cameras[0];
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 8), Vector3(-4, 5, 30)}) {
        Vector3 screen = camera->WorldToScreenPoint(world);
        // Applied from right to left: world to view, then view to clip space. Dividing by w gives
        // coordinates from -1 to 1 for visible points, and the checks map those to pixels, so 0
        // lands on 270 across and 480 up. The points must lie in front of the camera, where w is
        // not zero.
        Vector4 clip = data.Projection * data.View * Vector4(world, 1.0f);
        Vector3 ndc = Vector3(clip) / clip.w;
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 540.0f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 960.0f, screen.y, 1e-2f);
        // The whole screen point goes back in, because its z carries the depth; x and y alone
        // would fix only a ray.
        Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
        Vector3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_NEAR(glm::distance(camera->ViewportToWorldPoint(viewport), world), 0.0f, 1e-3f);
    }
}

TEST_F(RenderTest, EnvironmentCarriesFogSkyAmbientAndTheSun) {
    auto& settings = RenderSettings::Current();
    settings.Fog = true;
    settings.FogColor = Color::Gray();
    settings.FogStartDistance = 10;
    settings.FogEndDistance = 50;
    settings.AmbientLight = Color(0.2f, 0.2f, 0.2f);
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->GetTransform().SetEulerAngles({90, 0, 0}); // pointing down
    auto* sun = sunObject->AddComponent<Light>();
    sun->Intensity = 0.8f;
    MainCamera();
    runtime.RunFrame();
    // This is a copy, so it does not follow later frames and is assigned again after the second
    // run.
    auto env = Null().LastFrame().Environment;
    EXPECT_TRUE(env.FogEnabled);
    EXPECT_EQ(env.FogEnd, 50.0f);
    EXPECT_EQ(env.Ambient, Color(0.2f, 0.2f, 0.2f));
    ASSERT_TRUE(env.HasSun);
    // Turning 90 degrees about x swings the forward axis from +z to -y, so the sun's direction is
    // the way the light travels.
    EXPECT_NEAR(env.SunDirection.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(env.SunIntensity, 0.8f);
    // No sky material has been set yet, so there is no gradient and the camera clears to its own
    // colour.
    EXPECT_FALSE(env.SkyGradient);
    EXPECT_FALSE(Null().LastFrame().Cameras[0].ClearToSky);

    // A sky material turns the gradient on with its colours; a disabled sun is no sun.
    auto sky = std::make_shared<Material>("Sky", ShaderType::Unlit);
    sky->SetColor("_TopColor", Color::Blue());
    settings.SkyboxMaterial = sky;
    sun->SetEnabled(false);
    runtime.RunFrame();
    env = Null().LastFrame().Environment;
    EXPECT_TRUE(env.SkyGradient);
    EXPECT_EQ(env.SkyTop, Color::Blue());
    EXPECT_TRUE(Null().LastFrame().Cameras[0].ClearToSky);
    EXPECT_FALSE(env.HasSun);
}

TEST_F(RenderTest, ParticleEffectsPlayStopAndClearWithTheirChildren) {
    GameObject* fx = GameObject::Create("UpgradeFX");
    auto* root = fx->AddComponent<ParticleSystem>();
    // PlayOnAwake is off on all three levels, so the first frame must show no particles and any
    // later playing comes from the explicit calls.
    root->Main.PlayOnAwake = false;
    GameObject* child = GameObject::Create("Sparks", &fx->GetTransform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->Main.PlayOnAwake = false;
    GameObject* grandchild = GameObject::Create("Glow", &child->GetTransform());
    grandchild->AddComponent<ParticleSystem>()->Main.PlayOnAwake = false;
    runtime.RunFrame();
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_EQ(Null().LastFrame().Particles.size(), 0u);

    root->Play();
    EXPECT_TRUE(sparks->IsPlaying());
    // One call on the root reaches the child and the grandchild, and each system reports its own
    // effect, which makes 3.
    EXPECT_EQ(Null().CountEffects("Play"), 3u);
    EXPECT_EQ(Null().CountEffects("Play", "Glow"), 1u);
    runtime.RunFrames(10);
    EXPECT_GT(root->ParticleCount(), 0);
    ASSERT_NE(Null().FindParticles("Sparks"), nullptr);

    // Passing false keeps the stop to this system alone, which is why just one Stop effect is
    // counted at the end.
    root->Stop(false);
    EXPECT_TRUE(root->IsStopped());
    EXPECT_TRUE(sparks->IsPlaying());
    // Without an argument, Clear covers the children too: it empties Sparks although that system
    // is still playing.
    root->Clear();
    EXPECT_EQ(root->ParticleCount(), 0);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    EXPECT_EQ(Null().CountEffects("Clear"), 3u);
    EXPECT_EQ(Null().CountEffects("Stop"), 1u);
}

TEST_F(RenderTest, StartAndLifetimeColoursFollowTheirModes) {
    GameObject* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Main.PlayOnAwake = false;
    ps->Main.StartColor = MinMaxGradient(Color::Green());
    ps->Main.StartLifetime = 1.0f;
    ps->ColorOverLifetime.Enabled = true;
    // The alpha keys fall from 1 at the start of life to 0 at the end, while the colour keys stay
    // white and leave the start colour unchanged.
    ps->ColorOverLifetime.Color = MinMaxGradient(Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}}));
    // Emit works on a system that was never played, and emission by rate does not start, so
    // exactly one particle is there to follow.
    ps->Emit(1);
    EXPECT_EQ(Null().CountEffects("Emit", "fx"), 1u);
    runtime.SetFrameDelta(0.25);
    // Two frames of 0.25 age the particle to 0.5 of its 1.0 lifetime, where the alpha is half-way
    // between 1 and 0.
    runtime.RunFrames(2);
    auto* item = Null().FindParticles("fx");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->Particles.size(), 1u);
    EXPECT_NEAR(item->Particles[0].Tint.g, 1.0f, 1e-5f);
    EXPECT_NEAR(item->Particles[0].Tint.a, 0.5f, 1e-3f); // half-way through its life

    // A random pick between two colours stays between them.
    ps->Main.StartColor = MinMaxGradient(Color::Red(), Color::Blue());
    ps->ColorOverLifetime.Enabled = false;
    ps->Emit(50);
    ASSERT_EQ(ps->ParticleCount(), 51);
    // Index 0 is the earlier green particle, so the check starts at 1. A blend of red and blue by
    // t has r = 1 - t and b = t, so the two add up to 1 whatever t was picked.
    for (size_t i = 1; i < ps->Particles().size(); ++i) {
        const auto& p = ps->Particles()[i];
        EXPECT_NEAR(p.StartColor.r + p.StartColor.b, 1.0f, 1e-4f);
        EXPECT_EQ(p.StartColor.g, 0.0f);
    }
}

TEST_F(RenderTest, OneShotEffectReportsStoppedOnceItsLastParticleDies) {
    GameObject* fx = GameObject::Create("Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Main.PlayOnAwake = false;
    ps->Main.Looping = false;
    ps->Main.Duration = 0.5f;
    ps->Main.StartLifetime = 0.25f;
    ps->Main.StopAction = ParticleSystemStopAction::Disable;
    // With the rate at 0, all particles come from the burst of 20 at time 0, which makes the count
    // after the first frame exact.
    ps->Emission.RateOverTime = 0.0f;
    ps->Emission.Bursts = {{0.0f, 20, 1, 0.01f}};
    int stopped = 0;
    ps->Stopped = [&](ParticleSystem&) { ++stopped; };
    ps->Play();
    runtime.RunFrame();
    EXPECT_EQ(ps->ParticleCount(), 20);
    // The frames have to outlast both the 0.5 duration and the 0.25 lifetime, since the system
    // reports only when emission is over and no particle is left.
    runtime.RunFrames(60);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(fx->ActiveSelf()); // the stop action
    EXPECT_TRUE(ps->IsStopped());

    // Stopping a looping system reports once its particles are gone; pausing freezes it.
    fx->SetActive(true); // plays again on enable? only with PlayOnAwake
    ps->Main.Looping = true;
    ps->Main.StopAction = ParticleSystemStopAction::None;
    ps->Play();
    runtime.RunFrames(5);
    ps->Pause();
    int count = ps->ParticleCount();
    runtime.RunFrames(30);
    EXPECT_EQ(ps->ParticleCount(), count);
    ps->Stop();
    runtime.RunFrames(30);
    // The counter still holds the 1 from the first run, so 2 means that Stop led to exactly one
    // more report and that pausing caused none.
    EXPECT_EQ(stopped, 2);
}

TEST_F(RenderTest, BurstsFireOncePerCycleAndRateEmitsOverTime) {
    GameObject* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Main.PlayOnAwake = false;
    ps->Main.Duration = 1.0f;
    // Longer than the three seconds simulated below, so no particle dies and the counts are plain
    // totals of what was emitted.
    ps->Main.StartLifetime = 10.0f;
    ps->Emission.RateOverTime = 30.0f;
    ps->Emission.Bursts = {{0.5f, 7, 1, 0.01f}};
    ps->Play();
    runtime.SetFrameDelta(0.1);
    runtime.RunFrames(10); // one cycle
    // Ten frames of 0.1 make one cycle of 1.0: the rate of 30 gives 30 particles, and the burst at
    // 0.5 adds 7 once.
    EXPECT_EQ(ps->ParticleCount(), 30 + 7);
    runtime.RunFrames(10);
    EXPECT_EQ(ps->ParticleCount(), 2 * (30 + 7));
    ps->Main.MaxParticles = 80;
    runtime.RunFrames(10);
    // A third cycle would bring the 74 particles to 111; the cap lets in 6 more and then holds the
    // count at 80.
    EXPECT_EQ(ps->ParticleCount(), 80);
}

TEST_F(RenderTest, TrailsFollowTheObjectAgeOutAndClear) {
    GameObject* hero = GameObject::Create("Hero");
    auto* trail = hero->AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->MinVertexDistance = 0.1f;
    runtime.SetFrameDelta(0.1);
    // Each step of 1 is longer than the minimum vertex distance of 0.1, so every frame adds a
    // point. Four frames of 0.1 stay within the trail time of 0.5, so all four points are still
    // there.
    for (int i = 0; i < 4; ++i) {
        hero->GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        runtime.RunFrame();
    }
    EXPECT_EQ(trail->PositionCount(), 4);
    auto* line = Null().FindLine("Hero");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Kind, LineKind::Trail);
    // Points run from the oldest to the newest, so the front is where the object started and the
    // back is the head.
    EXPECT_EQ(line->Points.front(), Vector3(0, 0, 0));
    EXPECT_GT(line->Widths.back(), line->Widths.front()); // the head is the start width

    // Standing still adds nothing; old points fall away.
    runtime.RunFrames(10);
    // Ten frames last 1.0, twice the trail time, so all the old points expire; at most a point at
    // the object itself may remain.
    EXPECT_LE(trail->PositionCount(), 1);

    hero->GetTransform().SetPosition({0, 0, 10});
    runtime.RunFrame();
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
    EXPECT_EQ(Null().CountEffects("TrailClear", "Hero"), 1u);
    // The move of 10 that follows would otherwise add a point, so a count of 0 shows that a trail
    // that is not emitting ignores movement.
    trail->Emitting = false;
    hero->GetTransform().SetPosition({0, 0, 20});
    runtime.RunFrame();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST_F(RenderTest, LinesSpritesAndTextAreRecorded) {
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->StartColor = Color::Red();
    line->EndColor = Color::Blue();
    line->StartWidth = 1.0f;
    line->EndWidth = 0.0f;

    GameObject* spriteObject = GameObject::Create("Icon");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    // At 100 pixels per unit, the 50 x 100 texture becomes 0.5 x 1.0 units, the size checked
    // below.
    sprite->Sprite = Sprite::FromTexture(std::make_shared<Texture2D>(50, 100), 100.0f);
    sprite->Color = Color::Yellow();

    GameObject* textObject = GameObject::Create("Counter");
    auto* text = textObject->AddComponent<Text3D>("<sprite=0>12");
    text->SetSprites({sprite->Sprite});
    runtime.RunFrame();

    auto* l = Null().FindLine("Line");
    ASSERT_NE(l, nullptr);
    // The middle of three points lies half-way along the line, so its colour is the even mix of
    // red and blue, and the width tapers to 0 at the last point.
    EXPECT_EQ(l->Colors[1], Color(0.5f, 0, 0.5f, 1));
    EXPECT_FLOAT_EQ(l->Widths[2], 0.0f);
    auto* s = Null().FindSprite("Icon");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Tint, Color::Yellow());
    EXPECT_EQ(spriteObject->GetComponent<SpriteRenderer>()->WorldBounds().Size(), Vector3(0.5f, 1.0f, 0.0f));
    auto* t = Null().FindText("Counter");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Text, "<sprite=0>12");
    // The sprite tag becomes a single quad and the digits 1 and 2 add one each; the characters of
    // the tag itself take up none.
    ASSERT_EQ(t->Layout.Quads.size(), 3u);
    EXPECT_EQ(t->Layout.Quads[0].SpriteIndex, 0);

    text->SetText("");
    runtime.RunFrame();
    // Empty text leaves no item in the frame at all, so the lookup returns null and not an item
    // without quads.
    EXPECT_EQ(Null().FindText("Counter"), nullptr);
}

TEST_F(RenderTest, DebugLinesDrawOnlyWhileEnabledAndForTheirDuration) {
    DebugDraw::SetEnabled(false);
    DebugDraw::Line({0, 0, 0}, {1, 1, 1}, Color::Red());
    runtime.RunFrame();
    EXPECT_TRUE(Null().LastFrame().DebugLines.empty());

    DebugDraw::SetEnabled(true);
    DebugDraw::Box({0, 0, 0}, {1, 1, 1});
    DebugDraw::Line({0, 0, 0}, {0, 1, 0}, Color::Green(), 0.1f);
    runtime.RunFrame();
    // The box is drawn as its 12 edges, and the green line makes 13.
    EXPECT_EQ(Null().LastFrame().DebugLines.size(), 13u);
    runtime.RunFrame();
    EXPECT_EQ(Null().LastFrame().DebugLines.size(), 1u); // the box lasted one frame
    // A step of 0.2 is longer than the line's 0.1 duration, so it has run out by the time the
    // second of these frames is recorded.
    runtime.SetFrameDelta(0.2);
    runtime.RunFrames(2);
    EXPECT_TRUE(Null().LastFrame().DebugLines.empty());
    // The switch is set through a static call and not on the fixture, so the test turns it off
    // again before it ends.
    DebugDraw::SetEnabled(false);
}

TEST_F(RenderTest, OverlayIsHandedOverAndClearedEachFrame) {
    RenderSystem::Current().Overlay().AddQuad({10, 20, 30, 40}, Color::Red());
    runtime.RunFrame();
    // The backend is asked for its own copy, because the render system's list is already empty
    // once the frame has been handed over.
    EXPECT_EQ(Null().OverlayCopy().QuadCount(), 1u);
    EXPECT_TRUE(RenderSystem::Current().Overlay().Empty());
    runtime.RunFrame();
    EXPECT_EQ(Null().OverlayCopy().QuadCount(), 0u);
}

TEST_F(RenderTest, ScreenshotRequestsReachTheBackendAfterTheFrameIsDrawn) {
    LogCapture log;
    RenderSystem::Current().CaptureScreenshot("540x960_Critterhold_1.png");
    // The request only waits at this point. The frame has to be drawn before it can be captured,
    // so the backend hears of it during RunFrame.
    EXPECT_TRUE(Null().CaptureRequests().empty());
    runtime.RunFrame();
    ASSERT_EQ(Null().CaptureRequests().size(), 1u);
    EXPECT_EQ(Null().CaptureRequests()[0], "540x960_Critterhold_1.png");
    EXPECT_EQ(Null().CountEffects("Capture"), 1u);
    runtime.RunFrame();
    // Still 1 after another frame: a request is used up by the first frame that serves it.
    EXPECT_EQ(Null().CaptureRequests().size(), 1u);
}

TEST_F(RenderTest, RenderersDestroyedDuringTheFrameAreNotVisited) {
    // A one-shot effect whose stop action destroys its object, next to other renderers.
    for (int i = 0; i < 3; ++i) {
        GameObject* fx = GameObject::Create("fx" + std::to_string(i));
        auto* ps = fx->AddComponent<ParticleSystem>();
        // PlayOnAwake is left alone here, so the effects start by themselves. All three have the
        // same timings, so their destruction falls due together, while other renderers are still
        // registered.
        ps->Main.Looping = false;
        ps->Main.Duration = 0.05f;
        ps->Main.StartLifetime = 0.05f;
        ps->Main.StopAction = ParticleSystemStopAction::Destroy;
    }
    Box("box", Material::Lit("m", Color::White()));
    runtime.RunFrames(20);
    EXPECT_EQ(Null().LastFrame().Particles.size(), 0u);
    // Only the box is left; a destroyed effect that stayed registered would raise this count.
    EXPECT_EQ(RenderSystem::Current().RendererCount(), 1u);
    EXPECT_NE(Null().FindMesh("box"), nullptr);
}

// A run nobody watches: no frame is gathered or handed over, yet effects keep their time and the
// overlay does not pile up; a screenshot still gets its frame drawn, and a watched run again
// draws every frame.
TEST_F(RenderTest, UnwatchedFramesAreNotGatheredButEffectsRunOnAndAScreenshotStillDraws) {
    Box("box", Material::Lit("Red", Color::Red()));
    GameObject* fx = GameObject::Create("Burst");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Main.PlayOnAwake = false;
    ps->Main.Looping = false;
    ps->Main.Duration = 0.5f;
    ps->Main.StartLifetime = 0.25f;
    ps->Emission.RateOverTime = 0.0f;
    ps->Emission.Bursts = {{0.0f, 20, 1, 0.01f}};
    int stopped = 0;
    ps->Stopped = [&](ParticleSystem&) { ++stopped; };
    RenderSystem& render = RenderSystem::Current();
    // Set before Play and the first frame, so that no frame is drawn by the time the counts below
    // are read.
    render.SetFramesUnwatched(true);
    ps->Play();
    render.Overlay().AddQuad({10, 20, 30, 40}, Color::Red());
    runtime.RunFrame();
    EXPECT_EQ(Null().FrameCount(), 0u);
    EXPECT_EQ(render.FramesDrawn(), 0u);
    // The burst at time 0 has been emitted although nothing was drawn, so particle time does not
    // depend on frames being gathered.
    EXPECT_EQ(ps->ParticleCount(), 20);
    EXPECT_TRUE(render.Overlay().Empty());
    runtime.RunFrames(60);
    // The end of the effect is reported as in a watched run; game code that waits for Stopped
    // would otherwise hang.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Null().FrameCount(), 0u);

    render.CaptureScreenshot("unwatched.png");
    // A waiting screenshot makes the next frame a drawn one even while unwatched, and this can be
    // asked before the frame runs.
    EXPECT_TRUE(render.DrawsThisFrame());
    runtime.RunFrame();
    EXPECT_EQ(Null().FrameCount(), 1u);
    EXPECT_NE(Null().FindMesh("box"), nullptr);
    ASSERT_EQ(Null().CaptureRequests().size(), 1u);
    runtime.RunFrame();
    // The request was served by the frame before, so this one is skipped again and the count stays
    // at 1.
    EXPECT_EQ(Null().FrameCount(), 1u);

    render.SetFramesUnwatched(false);
    runtime.RunFrame();
    // One frame was drawn for the screenshot and one after watching was switched back on; the
    // skipped ones are not made up for.
    EXPECT_EQ(Null().FrameCount(), 2u);
}
