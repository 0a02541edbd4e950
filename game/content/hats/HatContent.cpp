/*
 * Builds the hero's hats as single vertex-coloured meshes and draws a small shop picture of each.
 * Hats() holds names and colours, Builders() holds the shape recipe under the same name, and
 * BuildHat joins the two: it looks both up, lets the recipe append its primitives to one Parts
 * mesh and hangs that mesh on the given root. RegisterAssets must run before a hat is loaded by
 * path; it only stores closures, so meshes and icons are made on demand. A new hat needs an entry
 * under the same spelling in both tables.
 */
#include "game/content/hats/HatContent.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace Game {

namespace {

namespace Prim = Engine::Primitives;
using Engine::Color;
using Engine::Vector3;

constexpr float Pi = 3.14159265f;
// The head under the hat root: its radius, and how far a hat sinks over the crown.
constexpr float Head = 0.2f;
constexpr float Sink = 0.07f;

Color Rgb(float r, float g, float b) { return Color{r, g, b, 1.0f}; }

// Scales first and moves second, so the position is in unscaled units: a point at y 1 with scale
// 0.75 and position -0.07 lands at 0.68.
Engine::Matrix4x4 At(const Vector3& position, const Vector3& scale = Vector3(1.0f)) {
    return glm::scale(glm::translate(Engine::Matrix4x4(1.0f), position), scale);
}

// The parts of one hat, appended into one mesh.
class Parts {
public:
    // Takes the part by value, so painting it changes only this copy. The paint has to come before
    // the append, because in the merged mesh the vertices of earlier parts would be painted as
    // well.
    void Add(Engine::Mesh part, const Color& color, const Engine::Matrix4x4& at) {
        Prim::Colorize(part, color);
        Prim::Append(*_mesh, part, at);
    }
    std::shared_ptr<Engine::Mesh> Mesh() const { return _mesh; }

private:
    std::shared_ptr<Engine::Mesh> _mesh = std::make_shared<Engine::Mesh>();
};

// A cap over the crown of the head.
void Dome(Parts& p, const Color& color, float height = 0.75f) {
    // The radius is 1.08 head radii, 0.216 against 0.2, so the cap clears the skull instead of
    // cutting into it. The height squashes only y: 0.6 gives a flat cap where 0.9 gives a tall
    // beanie.
    p.Add(Prim::Sphere(Head * 1.08f, 20, 12), color, At(Vector3(0.0f, -Sink, 0.0f), Vector3(1.0f, height, 1.0f)));
}
// A flat disc (a brim) of the radius at the height.
void Brim(Parts& p, const Color& color, float radius, float y = -Sink * 0.6f) {
    p.Add(Prim::Cylinder(radius, 0.025f, 28), color, At(Vector3(0.0f, y, 0.0f)));
}
void Band(Parts& p, const Color& color, float radius, float y, float height = 0.04f) {
    p.Add(Prim::Cylinder(radius, height, 24), color, At(Vector3(0.0f, y, 0.0f)));
}

using Builder = std::function<void(Parts&, const HatContent::Hat&)>;

// Built on the first call and kept for the program's life, so the iterators BuildHat gets from
// separate calls belong to the same map and can be compared. The keys are matched exactly, case
// included, with Hat::Name.
const std::map<std::string, Builder>& Builders() {
    static const std::map<std::string, Builder> builders{
        {"Cap", [](Parts& p, const HatContent::Hat& h) {
             Dome(p, h.Main, 0.6f);
             p.Add(Prim::Box(Vector3(0.26f, 0.02f, 0.16f)), h.Accent, At(Vector3(0.0f, -Sink * 0.9f, Head * 1.0f)));
         }},
        {"Beanie", [](Parts& p, const HatContent::Hat& h) {
             Dome(p, h.Main, 0.9f);
             Band(p, h.Accent, Head * 1.1f, -Sink * 0.8f, 0.06f);
             p.Add(Prim::Sphere(0.05f, 10, 8), h.Accent, At(Vector3(0.0f, Head * 0.78f, 0.0f)));
         }},
        {"BucketHat", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cylinder(Head * 1.05f, 0.14f, 24), h.Main, At(Vector3(0.0f, 0.0f, 0.0f)));
             p.Add(Prim::Cone(Head * 1.6f, 0.06f, 28), h.Accent, At(Vector3(0.0f, -Sink, 0.0f)));
         }},
        {"Beret", [](Parts& p, const HatContent::Hat& h) {
             // Read the product from right to left: the sphere is flattened to 35 percent, then
             // tilted 0.25 radians (about 14 degrees) about z, then moved. Flattening after the
             // tilt would leave the beret level, since turning a round sphere changes nothing.
             p.Add(Prim::Sphere(Head * 1.2f, 20, 10), h.Main,
                   glm::rotate(At(Vector3(0.03f, -0.01f, 0.0f)), 0.25f, Vector3(0, 0, 1)) * At(Vector3(0.0f), Vector3(1.0f, 0.35f, 1.0f)));
             p.Add(Prim::Cylinder(0.012f, 0.05f, 6), h.Accent, At(Vector3(0.0f, 0.07f, 0.0f)));
         }},
        {"PartyHat", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cone(Head * 0.8f, 0.34f, 20), h.Main, At(Vector3(0.0f, -Sink * 0.5f, 0.0f)));
             // The band is narrower than the cone's base, 0.124 against 0.16, because the cone has
             // already tapered at this height; a different cone height or radius calls for a new
             // band radius.
             Band(p, h.Accent, Head * 0.62f, 0.06f, 0.03f);
             p.Add(Prim::Sphere(0.04f, 10, 8), h.Main, At(Vector3(0.0f, 0.3f, 0.0f)));
         }},
        {"CowboyHat", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cylinder(Head * 0.95f, 0.18f, 24), h.Main, At(Vector3(0.0f, 0.04f, 0.0f), Vector3(1.0f, 1.0f, 1.15f)));
             Band(p, h.Accent, Head * 0.97f, -0.02f, 0.035f);
             Brim(p, h.Main, Head * 1.9f);
         }},
        {"ChefHat", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cylinder(Head * 0.95f, 0.16f, 24), h.Accent, At(Vector3(0.0f, 0.02f, 0.0f)));
             p.Add(Prim::Sphere(Head * 1.2f, 20, 12), h.Main, At(Vector3(0.0f, 0.17f, 0.0f), Vector3(1.0f, 0.7f, 1.0f)));
         }},
        {"Fez", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cylinder(Head * 0.8f, 0.16f, 20), h.Main, At(Vector3(0.0f, 0.03f, 0.0f)));
             p.Add(Prim::Cylinder(0.01f, 0.12f, 6), h.Accent, glm::rotate(At(Vector3(0.05f, 0.08f, 0.0f)), 0.4f, Vector3(0, 0, 1)));
             p.Add(Prim::Sphere(0.025f, 8, 6), h.Accent, At(Vector3(0.1f, 0.03f, 0.0f)));
         }},
        {"Headphones", [](Parts& p, const HatContent::Hat& h) {
             // Half a ring, 0 to 180 degrees, centred one head radius below the hat root, which is
             // the middle of the skull, so the band arches over the crown from ear to ear.
             p.Add(Prim::Ring(Head * 1.12f, Head * 1.3f, 0.0f, 180.0f, 24, 0.07f), h.Main, At(Vector3(0.0f, -Head * 1.0f, 0.0f)));
             for (float side : {-1.0f, 1.0f})
                 p.Add(Prim::Cylinder(0.08f, 0.07f, 16), h.Accent,
                       glm::rotate(At(Vector3(side * Head * 1.2f, -Head * 1.0f, 0.0f)), Pi * 0.5f, Vector3(0, 0, 1)));
         }},
        {"PropellerCap", [](Parts& p, const HatContent::Hat& h) {
             Dome(p, h.Main, 0.6f);
             p.Add(Prim::Cylinder(0.015f, 0.08f, 8), h.Accent, At(Vector3(0.0f, 0.06f, 0.0f)));
             p.Add(Prim::Box(Vector3(0.32f, 0.01f, 0.05f)), h.Accent, At(Vector3(0.0f, 0.1f, 0.0f)));
             p.Add(Prim::Box(Vector3(0.05f, 0.01f, 0.32f)), h.Main, At(Vector3(0.0f, 0.1f, 0.0f)));
         }},
        {"TopHat", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cylinder(Head * 0.85f, 0.32f, 24), h.Main, At(Vector3(0.0f, 0.12f, 0.0f)));
             Band(p, h.Accent, Head * 0.87f, 0.0f, 0.05f);
             Brim(p, h.Main, Head * 1.35f);
         }},
        {"Sombrero", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cone(Head * 0.95f, 0.3f, 20), h.Main, At(Vector3(0.0f, -Sink * 0.5f, 0.0f)));
             p.Add(Prim::Cone(Head * 2.6f, 0.08f, 32), h.Main, At(Vector3(0.0f, -Sink, 0.0f)));
             Band(p, h.Accent, Head * 0.85f, 0.0f, 0.04f);
         }},
        {"Crown", [](Parts& p, const HatContent::Hat& h) {
             Band(p, h.Main, Head * 0.95f, 0.0f, 0.08f);
             for (int i = 0; i < 6; ++i) {
                 // Six points at steps of 60 degrees. For i = 1 the point stands at x 0.088 and z
                 // 0.152, on a circle of 0.176 that lies just inside the band's 0.19.
                 const float a = 2.0f * Pi * static_cast<float>(i) / 6.0f;
                 const Vector3 at(std::cos(a) * Head * 0.88f, 0.04f, std::sin(a) * Head * 0.88f);
                 p.Add(Prim::Cone(0.035f, 0.09f, 10), h.Main, At(at));
                 p.Add(Prim::Sphere(0.018f, 8, 6), h.Accent, At(at + Vector3(0.0f, 0.1f, 0.0f)));
             }
         }},
        {"WizardHat", [](Parts& p, const HatContent::Hat& h) {
             p.Add(Prim::Cone(Head * 0.95f, 0.48f, 24), h.Main, glm::rotate(At(Vector3(0.0f, -Sink * 0.5f, 0.0f)), -0.12f, Vector3(1, 0, 0)));
             Brim(p, h.Main, Head * 1.5f);
             p.Add(Prim::Sphere(0.03f, 8, 6), h.Accent, At(Vector3(0.04f, 0.18f, Head * 0.62f)));
         }},
        {"VikingHelmet", [](Parts& p, const HatContent::Hat& h) {
             Dome(p, h.Main, 0.85f);
             Band(p, h.Accent, Head * 1.1f, -Sink * 0.8f, 0.04f);
             // The turn's sign is opposite to the side, so both horns lean outwards: the right one
             // turns by -0.9 radians, about 52 degrees, which carries its tip towards +x.
             for (float side : {-1.0f, 1.0f})
                 p.Add(Prim::Cone(0.045f, 0.16f, 12), h.Accent,
                       glm::rotate(At(Vector3(side * Head * 0.95f, 0.02f, 0.0f)), -side * 0.9f, Vector3(0, 0, 1)));
         }},
        {"Halo", [](Parts& p, const HatContent::Hat& h) {
             // The ring is made standing upright, as the headphones use it, so a quarter turn
             // about x lays it flat above the head.
             p.Add(Prim::Ring(Head * 0.7f, Head * 0.9f, 0.0f, 360.0f, 32, 0.03f), h.Main,
                   glm::rotate(At(Vector3(0.0f, 0.12f, 0.0f)), Pi * 0.5f, Vector3(1, 0, 0)));
             p.Add(Prim::Sphere(0.02f, 8, 6), h.Accent, At(Vector3(0.0f, 0.12f, Head * 0.8f)));
         }},
    };
    return builders;
}

// A picture of the hat for the shop: its colours as a crown over a brim on a pale disc.
std::shared_ptr<Engine::Sprite> Icon(const HatContent::Hat& hat) {
    const int n = HatContent::IconSize;
    auto texture = std::make_shared<Engine::Texture2D>(n, n, Color::Clear());
    texture->Name = HatContent::IconPath(hat.Name);
    const float c = static_cast<float>(n) * 0.5f;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres: with n = 128, column 0 gives -0.992 and column 127 gives
            // 0.992, so the picture is symmetric.
            const float fx = (static_cast<float>(x) + 0.5f - c) / c; // -1 .. 1
            const float fy = (c - static_cast<float>(y) - 0.5f) / c; // up is positive
            Color pixel = Color::Clear();
            if (fx * fx + fy * fy <= 0.95f) pixel = Rgb(0.93f, 0.95f, 0.98f);
            // The crown narrows upwards: its half width runs from 0.48 at the bottom to 0.375 at
            // the top.
            const bool crown = std::abs(fx) < 0.45f - 0.15f * fy && fy > -0.2f && fy < 0.5f;
            // Covers heights -0.36 to -0.20, so it meets the crown's lower edge without a gap.
            const bool brim = std::abs(fy + 0.28f) < 0.08f && std::abs(fx) < 0.7f;
            if (crown) pixel = hat.Main;
            // Painted after the crown so that the accent wins where they overlap, as in the
            // hatband between heights -0.16 and -0.04.
            if (brim || (crown && std::abs(fy + 0.1f) < 0.06f)) pixel = hat.Accent;
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    auto sprite = Engine::Sprite::FromTexture(texture);
    sprite->Name = HatContent::IconPath(hat.Name);
    return sprite;
}

} // namespace

// References to the list and to its entries stay valid for the program's life, as it is filled
// once and handed out const. RegisterAssets walks it in this order.
const std::vector<HatContent::Hat>& HatContent::Hats() {
    // Colours chosen to read against the sky, the road and the boy's brown hair from the
    // running camera behind him.
    static const std::vector<Hat> hats{
        {"Cap", Rgb(0.90f, 0.16f, 0.16f), Rgb(0.98f, 0.98f, 0.98f)},
        {"Beanie", Rgb(0.16f, 0.62f, 0.36f), Rgb(0.96f, 0.94f, 0.86f)},
        {"BucketHat", Rgb(0.93f, 0.80f, 0.30f), Rgb(0.80f, 0.64f, 0.20f)},
        {"Beret", Rgb(0.55f, 0.12f, 0.30f), Rgb(0.20f, 0.05f, 0.12f)},
        {"PartyHat", Rgb(0.98f, 0.45f, 0.80f), Rgb(1.00f, 0.92f, 0.25f)},
        {"CowboyHat", Rgb(0.62f, 0.40f, 0.20f), Rgb(0.25f, 0.15f, 0.08f)},
        {"ChefHat", Rgb(0.99f, 0.99f, 0.99f), Rgb(0.88f, 0.88f, 0.90f)},
        {"Fez", Rgb(0.78f, 0.10f, 0.12f), Rgb(0.12f, 0.10f, 0.10f)},
        {"Headphones", Rgb(0.15f, 0.16f, 0.20f), Rgb(0.20f, 0.85f, 0.95f)},
        {"PropellerCap", Rgb(0.20f, 0.45f, 0.95f), Rgb(1.00f, 0.85f, 0.15f)},
        {"TopHat", Rgb(0.10f, 0.10f, 0.12f), Rgb(0.75f, 0.10f, 0.15f)},
        {"Sombrero", Rgb(0.95f, 0.78f, 0.40f), Rgb(0.85f, 0.20f, 0.20f)},
        {"Crown", Rgb(1.00f, 0.80f, 0.10f), Rgb(0.85f, 0.10f, 0.30f)},
        {"WizardHat", Rgb(0.35f, 0.20f, 0.75f), Rgb(1.00f, 0.90f, 0.30f)},
        {"VikingHelmet", Rgb(0.62f, 0.64f, 0.68f), Rgb(0.96f, 0.92f, 0.80f)},
        {"Halo", Rgb(1.00f, 0.95f, 0.45f), Rgb(1.00f, 1.00f, 0.85f)},
    };
    return hats;
}

// Needs both a catalogue entry and a recipe under the name. When either is absent it returns false
// before touching the root, so a failed call leaves no half-built hat behind.
bool HatContent::BuildHat(const std::string& name, Engine::GameObject& root) {
    const auto& hats = Hats();
    auto hat = std::find_if(hats.begin(), hats.end(), [&](const Hat& h) { return h.Name == name; });
    auto builder = Builders().find(name);
    if (hat == hats.end() || builder == Builders().end()) return false;
    Parts parts;
    builder->second(parts, *hat);
    root.AddComponent<Engine::MeshFilter>(parts.Mesh());
    // Colours live in the vertex colours; the white material carries the light.
    root.AddComponent<Engine::MeshRenderer>(Engine::Material::Lit(name + TemplateSuffix, Color::White()));
    return true;
}

void HatContent::RegisterAssets() {
    for (const Hat& hat : Hats()) {
        // The closure runs later, so it holds its own copy of the name; the icon factory below
        // copies the whole Hat for the same reason.
        ObjectTemplates::Register(TemplatePath(hat.Name), [name = hat.Name](Engine::GameObject& root) { BuildHat(name, root); });
        Engine::Resources::RegisterFactory<Engine::Sprite>(IconPath(hat.Name), [hat] { return Icon(hat); });
    }
}

} // namespace Game
