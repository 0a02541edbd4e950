/*
 * Builds a fixed 3D scene that exercises the renderer and returns points in it with the colours
 * they should show. BuildRenderScene sets the shared render settings first, then creates the
 * objects, and finally lists the probes. Two behaviours keep working once frames run: one moves
 * the ball, the other queues the 2D bar. The probes repeat positions and colours written earlier
 * in the function, so an object and its probe have to be changed together.
 */
#include "RenderDemo.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineStripRenderer.h"
#include "engine/time/Time.h"

#include <cmath>
#include <memory>

using namespace Engine;

namespace Demo {

namespace {

const Color SkyTop{0.30f, 0.55f, 0.95f};
// Shared by the horizon, the lower sky, the fog and the camera's clear colour, so distant ground
// fades into the sky without a visible edge.
const Color SkyHorizon{0.80f, 0.87f, 0.97f};

// Circles its start point, for the trail.
class Orbit : public Behaviour<Orbit> {
public:
    Vector3 Centre{0.0f};
    float Radius = 2.0f;
    float Speed = 2.5f; // radians per second
    void Update() override {
        // The angle comes from the game time and isn't added up per frame, so a given time gives
        // the same place whatever the frame length. At 2.5 radians per second a lap takes about
        // 2.5 seconds.
        float a = Time::GameTime() * Speed;
        GetTransform().SetPosition(Centre + Vector3(std::cos(a) * Radius, 0.5f * std::sin(2 * a), std::sin(a) * Radius));
    }
};

// A bar across the top of the screen drawn through the 2D path each frame.
class HudBar : public Behaviour<HudBar> {
public:
    void LateUpdate() override {
        auto& overlay = RenderSystem::Current().Overlay();
        float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        float barH = h * 0.06f;
        // With y up, a screen 1000 pixels high gives a 60-pixel bar from 904 to 964, which leaves
        // 36 pixels above it.
        overlay.AddQuad({w * 0.05f, h - barH * 1.6f, w * 0.9f, barH}, Color(0.1f, 0.1f, 0.2f, 0.6f));
        overlay.AddQuad({w * 0.05f, h - barH * 1.6f, w * 0.9f * 0.35f, barH}, Color(0.2f, 0.9f, 0.3f, 0.9f));
        auto& atlas = FontAtlas::Shared(FontStyle::Bold, 32);
        TextStyle style;
        style.FontSize = barH * 0.7f;
        style.Alignment = TextAlignment::MiddleCenter;
        auto layout = LayoutText("Level 1", style, *atlas);
        overlay.AddText(layout, {w * 0.5f, h - barH * 1.1f}, *atlas);
    }
};

std::shared_ptr<Mesh> Shared(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

// The mesh is shared between callers but the material is made anew for each object, which lets one
// mesh appear in several colours.
GameObject* Solid(const std::string& name, const std::shared_ptr<Mesh>& mesh, Color color, Vector3 position,
                  Vector3 euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform().SetPosition(position);
    go->GetTransform().SetEulerAngles(euler);
    go->AddComponent<MeshFilter>(mesh);
    go->AddComponent<MeshRenderer>(Material::Lit(name, color));
    return go;
}

std::shared_ptr<Sprite> GemSprite() {
    constexpr int size = 64;
    auto texture = std::make_shared<Texture2D>(size, size, Color(0, 0, 0, 0));
    texture->Name = "Gem";
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the middle in half-widths, taken at pixel centres: x = 0 gives 31.5 /
            // 32 = 0.98 and x = 31 gives 0.02. The pixels where both distances add up to at most 1
            // form a diamond.
            float dx = std::fabs(x + 0.5f - size / 2.0f) / (size / 2.0f), dy = std::fabs(y + 0.5f - size / 2.0f) / (size / 2.0f);
            if (dx + dy <= 1.0f) texture->SetPixel(x, y, Color(0.3f + 0.7f * (1 - dy), 0.2f, 0.95f, 1));
        }
    auto sprite = Sprite::FromTexture(texture, 64.0f);
    sprite->Name = "Gem";
    return sprite;
}

} // namespace

std::vector<Probe> BuildRenderScene() {
    auto& settings = RenderSettings::Current();
    settings.Sky = SkyMode::Gradient;
    settings.SkyTopColor = SkyTop;
    settings.SkyHorizonColor = SkyHorizon;
    settings.SkyBottomColor = SkyHorizon;
    settings.Fog = true;
    settings.FogColor = SkyHorizon;
    // Five of the probes are less than 20 units from the camera, short of the fog. The ground
    // probe is about 33 units away, so changing these distances affects its colour first.
    settings.FogStartDistance = 30.0f;
    settings.FogEndDistance = 120.0f;
    settings.AmbientLight = Color(0.5f, 0.5f, 0.55f);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 7, -9});
    cameraObject->GetTransform().SetEulerAngles({25, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 60;
    camera->ClearColor = SkyHorizon;

    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->Color = Color(1.0f, 0.97f, 0.9f);
    light->Intensity = 0.75f;

    // Sunk slightly below y = 0, where the road lies, so that the two surfaces don't share a depth
    // and flicker.
    Solid("Ground", Shared(Primitives::Plane(400, 400)), Color(0.35f, 0.62f, 0.30f), {0, -0.02f, 100});

    // The road: a curved spline with a strip along it, and a thin centre line above it.
    GameObject* road = GameObject::Create("Road");
    Spline spline;
    spline.Type = SplineType::Bezier;
    spline.SampleRate = 16;
    std::vector<Vector3> through = {{0, 0, -10}, {0, 0, 14}, {5, 0, 34}, {-5, 0, 58}, {2, 0, 85}, {0, 0, 120}};
    for (size_t i = 0; i < through.size(); ++i) {
        // An end point stands in for its own missing neighbour, so the first handle offset is (0,
        // 0, 24) / 6 = (0, 0, 4).
        Vector3 prev = through[i > 0 ? i - 1 : i], next = through[i + 1 < through.size() ? i + 1 : i];
        Vector3 d = (next - prev) / 6.0f;
        // The two handles lie on one line through the point, which keeps the road free of kinks.
        // At (0, 0, 14) the neighbours differ by (5, 0, 44), so the handles sit 0.83 across and
        // 7.33 along on either side.
        spline.Points.emplace_back(through[i], through[i] - d, through[i] + d);
    }
    road->AddComponent<SplineComponent>(spline);
    auto* strip = road->AddComponent<SplineStripRenderer>();
    strip->Settings.Width = 6.0f;
    strip->Rebuild();
    road->AddComponent<MeshFilter>(strip->SharedMesh());
    road->AddComponent<MeshRenderer>(Material::Lit("Road", Color(0.42f, 0.42f, 0.46f)));

    GameObject* line = GameObject::Create("Centre Line", &road->GetTransform());
    auto* lineStrip = line->AddComponent<SplineStripRenderer>();
    lineStrip->Spline = road->GetComponent<SplineComponent>();
    lineStrip->Settings.Width = 0.25f;
    lineStrip->Settings.HeightOffset = 0.01f;
    lineStrip->Rebuild();
    line->AddComponent<MeshFilter>(lineStrip->SharedMesh());
    line->AddComponent<MeshRenderer>(Material::Unlit("Line", Color(0.95f, 0.95f, 0.9f)));

    // Boxes and capsules in several colours.
    auto box = Shared(Primitives::Box({1.5f, 1.5f, 1.5f}));
    auto capsule = Shared(Primitives::Capsule(0.5f, 2.0f));
    const Color red(0.9f, 0.12f, 0.1f), green(0.1f, 0.8f, 0.2f), blue(0.15f, 0.3f, 0.95f), yellow(0.95f, 0.85f, 0.1f);
    // A y of 0.75 is half the box's height, so it stands on y = 0; the capsules use 1.0 for their
    // height of 2.
    Solid("Red Box", box, red, {-4.5f, 0.75f, 6});
    Solid("Green Box", box, green, {4.5f, 0.75f, 8});
    Solid("Blue Box", box, blue, {-5.0f, 0.75f, 15}, {0, 30, 0});
    Solid("Orange Box", box, Color(1.0f, 0.5f, 0.1f), {7.5f, 0.75f, 24}, {0, 15, 0});
    Solid("Purple Box", box, Color(0.6f, 0.2f, 0.8f), {-8.0f, 0.75f, 30});
    Solid("Yellow Capsule", capsule, yellow, {1.5f, 1.0f, 10});
    Solid("Magenta Capsule", capsule, Color(0.9f, 0.2f, 0.7f), {-1.8f, 1.0f, 18});
    Solid("Cyan Capsule", capsule, Color(0.1f, 0.8f, 0.85f), {6.0f, 1.0f, 36});
    // An arch over the road.
    Solid("Gate", Shared(Primitives::Ring(3.4f, 4.0f, 0, 180, 32, 0.5f)), Color(0.2f, 0.6f, 1.0f), {1.6f, 0, 26});

    // A fountain of sparks.
    GameObject* fountain = GameObject::Create("Fountain");
    fountain->GetTransform().SetPosition({3.2f, 0.2f, 14});
    fountain->GetTransform().SetEulerAngles({-90, 0, 0}); // its cone points up
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->Main.StartLifetime = MinMaxCurve(1.0f, 1.6f);
    ps->Main.StartSpeed = MinMaxCurve(4.0f, 6.0f);
    ps->Main.StartSize = MinMaxCurve(0.25f, 0.45f);
    ps->Main.StartColor = MinMaxGradient(Color(1.0f, 0.55f, 0.1f), Color(1.0f, 0.9f, 0.2f));
    ps->Main.GravityModifier = 0.8f;
    ps->Main.SimulationSpace = ParticleSystemSimulationSpace::World;
    // Not reached: 90 sparks a second living at most 1.6 seconds come to about 144 at a time.
    ps->Main.MaxParticles = 400;
    ps->Emission.RateOverTime = 90.0f;
    ps->Shape.ShapeType = ParticleSystemShapeType::Cone;
    ps->Shape.Radius = 0.2f;
    ps->Shape.Angle = 18.0f;
    ps->ColorOverLifetime.Enabled = true;
    // White leaves the start colour unchanged; only the alpha moves, staying at 1 for 60 % of the
    // life and then falling to 0.
    ps->ColorOverLifetime.Color = MinMaxGradient(Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}}));
    // A fixed seed gives the same sparks on each run, which repeatable screenshots need.
    ps->RandomSeed = 7;

    // A ball circling with a trail.
    GameObject* ball = Solid("Ball", Shared(Primitives::Sphere(0.35f)), Color::White(), {-1.5f, 2, 13});
    auto* orbit = ball->AddComponent<Orbit>();
    orbit->Centre = {-1.0f, 2.2f, 13};
    auto* trail = ball->AddComponent<TrailRenderer>();
    // At the orbit's 2.5 radians per second, 0.8 seconds of trail covers 2 radians, just under a
    // third of the circle.
    trail->Time = 0.8f;
    trail->StartWidth = 0.35f;
    trail->EndWidth = 0.0f;
    trail->StartColor = Color(0.2f, 0.95f, 1.0f, 1.0f);
    trail->EndColor = Color(0.2f, 0.4f, 1.0f, 0.0f);

    // 3D text: the title with an inline sprite, and a line of Japanese and Korean.
    auto gem = GemSprite();
    GameObject* title = GameObject::Create("Title");
    title->GetTransform().SetPosition({0, 5.6f, 26});
    auto* text = title->AddComponent<Text3D>("<sprite=0>CRITTERHOLD<sprite=0>");
    text->SetFontSize(1.5f);
    text->SetBold(true);
    text->SetColor(Color(1.0f, 0.95f, 0.3f));
    text->SetSprites({gem});
    GameObject* welcome = GameObject::Create("Welcome");
    welcome->GetTransform().SetPosition({0, 4.4f, 26});
    auto* cjk = welcome->AddComponent<Text3D>("ようこそ <color=#7fffd4>환영합니다</color>");
    cjk->SetFontSize(0.8f);

    GameObject* coin = GameObject::Create("Gem Sprite");
    coin->GetTransform().SetPosition({-2.8f, 3.2f, 9});
    coin->AddComponent<SpriteRenderer>()->Sprite = gem;

    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<HudBar>();

    // Solids are probed on the face towards the camera, not at their centre: the red box is
    // centred on z = 6 and 1.5 deep, so its front is at 5.25. The road probe at x = 1.5 avoids the
    // centre line yet stays within the half width of 3.
    return {
        {"red box", {-4.5f, 0.75f, 6 - 0.75f}, red},
        {"green box", {4.5f, 0.75f, 8 - 0.75f}, green},
        {"yellow capsule", {1.5f, 1.0f, 10 - 0.5f}, yellow},
        {"road", {1.5f, 0.0f, 2.0f}, Color(0.42f, 0.42f, 0.46f)},
        {"ground", {-9.0f, 0.0f, 22.0f}, Color(0.35f, 0.62f, 0.30f)},
        {"gem sprite", {-2.8f, 3.2f, 9.0f}, Color(1.0f, 0.2f, 0.95f)},
    };
}

} // namespace Demo
