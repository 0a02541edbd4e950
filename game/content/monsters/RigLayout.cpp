/*
 * Computes a monster's skeleton from its look and size: bones with parent, rest position, role and
 * optional mesh, plus the collider radius, height and marker points. A builder for the body plan
 * adds the trunk first and then limbs, wings or tail, each part shaping its mesh from scaled unit
 * shapes in its own bone's space. All of them append to one shared bone list, where parents stand
 * before children. The height and markers are worked out last because they depend on the finished
 * bones. With meshes switched off the same bones are placed, but no geometry is made and the
 * height stays 0.
 */
#include "game/content/monsters/RigLayout.h"

#include "engine/math/Rotation.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Game {

using Engine::Color;
using Engine::Mesh;
using Engine::Vector3;
namespace Prim = Engine::Primitives;

namespace {

constexpr float Pi = 3.14159265f;

// The unit shapes every part is made of, built once.
struct Shapes {
    Mesh Sphere = Prim::Sphere(0.5f, 16, 12);  // diameter 1
    Mesh Cone = Prim::Cone(0.5f, 1.0f, 12);    // base diameter 1 on y = 0, apex at y = 1
    Mesh Cylinder = Prim::Cylinder(0.5f, 1.0f, 10);
};
// The shapes are made on the first call and then shared by every rig, so callers must copy one
// before changing it.
const Shapes& Unit() {
    static const Shapes shapes;
    return shapes;
}

Engine::Matrix4x4 Trs(const Vector3& position, const Engine::Quaternion& rotation, const Vector3& scale) {
    // Read from right to left: scale, then turn, then move. The scale therefore acts along the
    // shape's own axes, whatever way the part ends up facing.
    return glm::translate(Engine::Matrix4x4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(Engine::Matrix4x4(1.0f), scale);
}

// Turns +y onto a direction.
Engine::Quaternion Towards(const Vector3& direction) {
    // The direction need not be unit length but must not be zero. Straight down is allowed:
    // glm::rotation picks an axis itself when the two vectors are opposite.
    return glm::rotation(Vector3(0, 1, 0), glm::normalize(direction));
}

// Collects coloured shapes into one mesh.
class Shaper {
public:
    // A shaper that is off only keeps the layout's numbers (clips need no meshes).
    explicit Shaper(bool on) : _on(on) {}
    void Add(const Mesh& unit, const Color& color, const Engine::Matrix4x4& transform) {
        if (!_on) return;
        // Works on a copy because the unit shapes are shared; the colour goes into the vertices,
        // so parts of different colours can live in one mesh.
        Mesh shape = unit;
        Prim::Colorize(shape, color);
        Prim::Append(_mesh, shape, transform);
    }
    void Ellipsoid(const Color& color, const Vector3& centre, const Vector3& radii,
                   const Engine::Quaternion& rotation = Engine::IdentityRotation()) {
        // The unit sphere has diameter 1, so radii are doubled to become scales.
        Add(Unit().Sphere, color, Trs(centre, rotation, radii * 2.0f));
    }
    // A cone standing on `base`, pointing along `direction`.
    void Cone(const Color& color, const Vector3& base, float radius, float height, const Vector3& direction) {
        Add(Unit().Cone, color, Trs(base, Towards(direction), Vector3(radius * 2.0f, height, radius * 2.0f)));
    }
    // A rounded rod from `from` along `direction` for `length`.
    void Rod(const Color& color, const Vector3& from, float radius, float length, const Vector3& direction) {
        Vector3 dir = glm::normalize(direction);
        // The cylinder is centred on its origin, so it is moved half its length along the rod. The
        // balls at both ends add a radius each: the rod reaches `length` plus two radii from tip
        // to tip.
        Add(Unit().Cylinder, color, Trs(from + dir * (length * 0.5f), Towards(dir), Vector3(radius * 2.0f, length, radius * 2.0f)));
        Ellipsoid(color, from, Vector3(radius));
        Ellipsoid(color, from + dir * length, Vector3(radius));
    }
    void Ring(const Color& color, const Vector3& centre, float inner, float outer, float thickness) {
        // Leaves early so that no ring mesh is generated just for Add to drop it.
        if (!_on) return;
        Mesh ring = Prim::Ring(inner, outer, 0.0f, 360.0f, 32, thickness);
        // The ring lies in xy; turn it flat over the head.
        Add(ring, color, Trs(centre, Engine::Rotation::Euler(90.0f, 0.0f, 0.0f), Vector3(1.0f)));
    }
    bool Empty() const { return _mesh.Vertices.empty(); }
    std::shared_ptr<Mesh> Done(std::string name) {
        // An empty shaper gives null, which is how a bone without geometry is marked. Otherwise
        // the mesh is moved out, so a shaper can be finished only once. The bounds must be
        // computed here because RestTop reads them.
        if (Empty()) return nullptr;
        _mesh.Name = std::move(name);
        _mesh.RecalculateBounds();
        _mesh.MarkChanged();
        return std::make_shared<Mesh>(std::move(_mesh));
    }

private:
    bool _on;
    Mesh _mesh;
};

const Color EyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color Pupil{0.06f, 0.05f, 0.08f, 1.0f};
const Color HaloGold = Color::FromBytes(0xFF, 0xE0, 0x66);
const Color CapSpot = Color::FromBytes(0xFF, 0xFB, 0xF0);

Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Everything a builder needs while placing parts.
struct Build {
    // Both references are borrowed: the look and the layout must outlive the builder.
    const MonsterLook& Look;
    RigLayout& Layout;
    float S;     // scale
    int Growth;  // 0 small, 1 medium, 2 large: features grow faster than the body
    bool Meshes; // false: numbers only
    const MonsterPalette& Pal() const { return Look.Palette; }
    bool Has(Feature f) const { return Game::Has(Look.Features, f); }
    // With perStep 0.15 this gives 1 for small, 1.15 for medium and 1.3 for large, on top of the
    // overall scale.
    float Grow(float perStep) const { return 1.0f + perStep * static_cast<float>(Growth); }

    // Appends a bone and returns its index. Callers keep indices rather than pointers, since the
    // list may move in memory as it grows. The parent must have been added before, which keeps
    // parents ahead of children for every later pass.
    int AddBone(std::string name, int parent, const Vector3& position, BoneRole role, int side = 0, int pair = 0) {
        RigBone bone;
        // Must come before the name is moved from, as the path is built out of it.
        bone.Path = parent < 0 ? name : Layout.Bones[parent].Path + "/" + name;
        bone.Name = std::move(name);
        bone.Parent = parent;
        bone.Position = position;
        bone.Role = role;
        bone.Side = side;
        bone.Pair = pair;
        Layout.Bones.push_back(std::move(bone));
        return static_cast<int>(Layout.Bones.size()) - 1;
    }
    void SetMesh(int bone, Shaper& shaper) { Layout.Bones[bone].Mesh = shaper.Done(Layout.Bones[bone].Path); }
};

// White, iris and pupil are nested ellipsoids, each pushed farther forward so it breaks through
// the one behind. From the eye's centre their fronts reach 0.2r, 0.24r and 0.26r along +z, the
// direction the monster faces.
void AddEyes(Build& b, Shaper& head, const Vector3& centre, float r) {
    for (int side : {-1, 1}) {
        Vector3 eye = centre + Vector3(side * 0.38f * r, 0.14f * r, 0.8f * r);
        head.Ellipsoid(EyeWhite, eye, Vector3(0.26f * r, 0.28f * r, 0.2f * r));
        head.Ellipsoid(b.Pal().Eye, eye + Vector3(0, 0, 0.14f * r), Vector3(0.16f * r, 0.18f * r, 0.1f * r));
        head.Ellipsoid(Pupil, eye + Vector3(0, 0, 0.2f * r), Vector3(0.08f * r, 0.1f * r, 0.06f * r));
    }
}

// The features that grow on a head of radius r centred at `c` (in the head's space).
void AddHeadFeatures(Build& b, Shaper& head, const Vector3& c, float r, bool petalsAsFace) {
    // Sizes are given in head radii, so features follow the head, and many also lengthen with
    // Growth.
    const MonsterPalette& p = b.Pal();
    if (b.Has(Feature::Ears))
        for (int side : {-1, 1})
            head.Cone(Darker(p.Body, 0.92f), c + Vector3(side * 0.55f * r, 0.62f * r, -0.05f * r), 0.32f * r,
                      0.8f * r * b.Grow(0.15f), Vector3(side * 0.45f, 1.0f, -0.1f));
    if (b.Has(Feature::LongEars))
        for (int side : {-1, 1}) {
            float len = 1.5f * r * b.Grow(0.12f);
            Vector3 dir = glm::normalize(Vector3(side * 0.25f, 1.0f, -0.15f));
            Vector3 base = c + Vector3(side * 0.4f * r, 0.75f * r, -0.05f * r);
            head.Ellipsoid(p.Body, base + dir * (len * 0.5f), Vector3(0.22f * r, len * 0.5f, 0.14f * r), Towards(dir));
            // The inner ear is thinner than the outer one (0.1r against 0.14r) but sits 0.06r
            // forward, so it shows on the front side alone.
            head.Ellipsoid(p.Accent, base + dir * (len * 0.5f) + Vector3(0, 0, 0.06f * r),
                           Vector3(0.12f * r, len * 0.4f, 0.1f * r), Towards(dir));
        }
    // Horns gain the most from size: 0.55, 0.8 and 1.05 head radii long for small, medium and
    // large.
    if (b.Has(Feature::Horns))
        for (int side : {-1, 1})
            head.Cone(p.Accent, c + Vector3(side * 0.42f * r, 0.72f * r, 0.05f * r), 0.17f * r,
                      (0.55f + 0.25f * static_cast<float>(b.Growth)) * r, Vector3(side * 0.5f, 1.0f, 0.15f));
    if (b.Has(Feature::Antennae))
        for (int side : {-1, 1}) {
            Vector3 dir(side * 0.35f, 1.0f, 0.25f);
            float len = 0.9f * r * b.Grow(0.1f);
            Vector3 base = c + Vector3(side * 0.28f * r, 0.85f * r, 0.1f * r);
            head.Rod(Darker(p.Body, 0.7f), base, 0.045f * r, len, dir);
            // Rod normalizes its direction itself; here it has to be done by hand, or the ball
            // would land past the end of the rod.
            head.Ellipsoid(p.Accent, base + glm::normalize(dir) * len, Vector3(0.13f * r));
        }
    if (b.Has(Feature::Beak))
        head.Cone(p.Accent, c + Vector3(0, -0.12f * r, 0.78f * r), 0.3f * r, 0.6f * r * b.Grow(0.1f), Vector3(0, -0.15f, 1));
    if (b.Has(Feature::Cap)) {
        if (b.Look.Plan == BodyPlan::Flyer) {
            // A hood: a cone over the head, its tip bent back.
            head.Cone(p.Accent, c + Vector3(0, -0.25f * r, -0.12f * r), 1.12f * r, 2.1f * r * b.Grow(0.08f),
                      Vector3(0, 1.0f, -0.35f));
            // A dark hollow over the face inside the hood. At the eyes its surface lies near 0.93r
            // while the whites reach 1.0r, so the eyes still stand out of the dark.
            head.Ellipsoid(Pupil, c + Vector3(0, 0.02f * r, 0.45f * r), Vector3(0.8f * r, 0.7f * r, 0.55f * r));
        } else {
            float g = b.Grow(0.1f);
            Vector3 top = c + Vector3(0, 0.72f * r, 0);
            head.Ellipsoid(p.Accent, top, Vector3(1.45f * r * g, 0.72f * r * g, 1.45f * r * g));
            for (int i = 0; i < 4 + b.Growth; ++i) {
                // Four to six spots by size, spread evenly round the cap. Their offsets and radii
                // use the same factor g as the cap, so they stay on its surface as it grows.
                float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(4 + b.Growth) + 0.4f;
                head.Ellipsoid(CapSpot, top + Vector3(std::cos(a) * 0.85f * r * g, 0.45f * r * g, std::sin(a) * 0.85f * r * g),
                               Vector3(0.2f * r * g, 0.12f * r * g, 0.2f * r * g));
            }
        }
    }
    if (b.Has(Feature::Halo))
        head.Ring(HaloGold, c + Vector3(0, 1.35f * r, 0), 0.42f * r * b.Grow(0.08f), 0.58f * r * b.Grow(0.08f),
                  0.07f * r);
    if (b.Has(Feature::Petals)) {
        int n = 5 + b.Growth;
        for (int i = 0; i < n; ++i) {
            // The quarter turn puts the first petal at the top when they frame the face. There are
            // five to seven petals, depending on size.
            float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(n) + Pi * 0.5f;
            if (petalsAsFace) {
                // Petals framing the face.
                Vector3 dir(std::cos(a), std::sin(a), 0.0f);
                // Towards turns +y onto the petal's direction, so the y radius is its length. The
                // shift to -z keeps the petals behind the face.
                head.Ellipsoid(p.Accent, c + dir * (1.05f * r * b.Grow(0.05f)) + Vector3(0, 0, -0.15f * r),
                               Vector3(0.28f * r, 0.48f * r * b.Grow(0.1f), 0.1f * r),
                               Towards(dir));
            } else {
                // A crown of leaves on top.
                Vector3 dir(std::cos(a) * 0.6f, 1.0f, std::sin(a) * 0.6f);
                Vector3 d = glm::normalize(dir);
                head.Ellipsoid(p.Accent, c + Vector3(0, 0.75f * r, 0) + d * (0.4f * r * b.Grow(0.1f)),
                               Vector3(0.16f * r, 0.45f * r * b.Grow(0.1f), 0.08f * r), Towards(d));
            }
        }
    }
}

// Features on the body: radii (x, y, z) at the body's centre.
void AddBodyFeatures(Build& b, Shaper& body, const Vector3& radii) {
    const MonsterPalette& p = b.Pal();
    float s = b.S;
    if (b.Has(Feature::Shell)) {
        float g = b.Grow(0.08f);
        // The shell sits above and slightly behind the body's centre, and is wider than the body
        // at the sides, so it covers the back but leaves the belly free.
        Vector3 c(0, 0.45f * radii.y, -0.12f * radii.z);
        body.Ellipsoid(p.Accent, c, Vector3(1.05f * radii.x, 0.78f * radii.y, 1.02f * radii.z) * g);
        for (int i = 0; i < 3; ++i)
            body.Ellipsoid(Darker(p.Accent, 0.75f), c + Vector3(0, 0.7f * radii.y * g, (0.45f - 0.45f * i) * radii.z),
                           Vector3(0.3f * radii.x, 0.12f * radii.y, 0.22f * radii.z));
    }
    // Spikes along the back; a large evolution grows a crest even without them.
    int spikes = b.Has(Feature::Spikes) ? 3 + b.Growth : (b.Growth == 2 ? 3 : 0);
    // Real spikes are 0.17, 0.22 or 0.27 high before scaling, while the crest of a large monster
    // without the feature stays at 0.1. For smaller ones without spikes the count is 0 and the
    // height goes unused.
    float spikeHeight = (b.Has(Feature::Spikes) ? 0.17f + 0.05f * b.Growth : 0.1f) * s;
    for (int i = 0; i < spikes; ++i) {
        float f = spikes > 1 ? static_cast<float>(i) / static_cast<float>(spikes - 1) : 0.5f;
        // The angle is measured from straight up: the first spike stands 31.5 degrees towards the
        // front, the last 54 degrees towards the back.
        float a = (0.35f - 0.95f * f) * Pi * 0.5f; // from the front top over to the back
        Vector3 onSurface(0, std::cos(a) * radii.y * 0.92f, std::sin(a) * radii.z * 0.92f);
        // Dividing by the squared radii gives the true normal of an ellipsoid, so spikes stand
        // upright on the skin even where the body is stretched. The factor 0.92 above sinks their
        // bases into the body to avoid gaps.
        Vector3 normal = glm::normalize(Vector3(0, onSurface.y / (radii.y * radii.y), onSurface.z / (radii.z * radii.z)));
        body.Cone(p.Accent, onSurface, 0.07f * s, spikeHeight, normal);
    }
}

// The bone sits at the tail's root, so the tail turns about the place where it joins the body. The
// tests go from special to general: a stinger wins over the plan's own tail, and the last branch
// serves the plans without a shape of their own.
int AddTail(Build& b, int body, const Vector3& at, bool arch) {
    const MonsterPalette& p = b.Pal();
    float s = b.S;
    int tail = b.AddBone("Tail", body, at, BoneRole::Tail);
    Shaper shape(b.Meshes);
    if (arch && b.Has(Feature::Stinger) && b.Look.Plan == BodyPlan::Crawler) {
        // A segmented tail curling over the back, the sting pointing forward.
        Vector3 point(0.0f);
        int segments = 4 + b.Growth;
        for (int i = 0; i < segments; ++i) {
            // The angle runs from 0 to 171 degrees, which carries the segments from 0.27s behind
            // the root, up to about 0.32s and forward to 0.17s in front of it. There are at least
            // four segments, so the divisor is never zero.
            float a = Pi * 0.95f * static_cast<float>(i) / static_cast<float>(segments - 1);
            point = Vector3(0, std::sin(a) * 0.32f * s, -std::cos(a) * 0.22f * s - 0.05f * s);
            shape.Ellipsoid(i % 2 ? p.Body : Darker(p.Body, 0.85f), point, Vector3(0.085f * s - 0.008f * s * i));
        }
        // `point` still holds the last segment, so the sting grows from the end of the curl.
        shape.Cone(p.Accent, point, 0.06f * s, 0.2f * s * b.Grow(0.15f), Vector3(0, -0.4f, 1.0f));
    } else if (b.Has(Feature::Stinger)) {
        shape.Cone(p.Accent, Vector3(0), 0.08f * s, 0.22f * s * b.Grow(0.15f), Vector3(0, -0.3f, -1.0f));
    } else if (b.Look.Plan == BodyPlan::Flyer) {
        // A wisp trailing below and behind.
        shape.Cone(p.Body, Vector3(0), 0.16f * s, 0.35f * s * b.Grow(0.1f), Vector3(0, -0.7f, -1.0f));
    } else if (b.Look.Plan == BodyPlan::Crawler) {
        // A tapering body end (snakes, worms).
        shape.Cone(p.Body, Vector3(0), 0.16f * s, 0.55f * s * b.Grow(0.1f), Vector3(0, -0.05f, -1.0f));
        // Repeats the cone's length so that the ball sits at its tip; the two must be changed
        // together.
        shape.Ellipsoid(p.Accent, Vector3(0, 0.02f * s, -0.55f * s * b.Grow(0.1f)), Vector3(0.05f * s));
    } else {
        float len = 0.3f * s * b.Grow(0.2f);
        Vector3 dir(0, 0.6f, -1.0f);
        shape.Rod(p.Body, Vector3(0), 0.055f * s, len, dir);
        shape.Ellipsoid(p.Accent, glm::normalize(dir) * len, Vector3(0.09f * s));
    }
    b.SetMesh(tail, shape);
    return tail;
}

void AddWings(Build& b, int body, const Vector3& radii, float span) {
    const MonsterPalette& p = b.Pal();
    for (int side : {-1, 1}) {
        // The bone lies at the shoulder, and the wing's centre is set half a length out, so
        // turning the bone swings the wing from its root.
        int wing = b.AddBone(side < 0 ? "WingL" : "WingR", body,
                             Vector3(side * 0.75f * radii.x, 0.35f * radii.y, -0.2f * radii.z), BoneRole::Wing, side);
        Shaper shape(b.Meshes);
        float len = span * b.S * b.Grow(0.12f);
        Vector3 dir = glm::normalize(Vector3(side * 1.0f, 0.35f, -0.2f));
        // Here the long radius is x, not y as in the other parts, so the turn starts from the
        // side's own x axis instead of using Towards.
        shape.Ellipsoid(p.Accent, dir * (len * 0.5f), Vector3(len * 0.5f, 0.04f * b.S, 0.2f * b.S * b.Grow(0.1f)),
                        glm::rotation(Vector3(side * 1.0f, 0, 0), dir));
        shape.Ellipsoid(Darker(p.Accent, 0.8f), dir * (len * 0.35f) + Vector3(0, 0, -0.08f * b.S),
                        Vector3(len * 0.35f, 0.045f * b.S, 0.12f * b.S), glm::rotation(Vector3(side * 1.0f, 0, 0), dir));
        b.SetMesh(wing, shape);
    }
}

// A leg hanging from its hip, with a foot; `splay` tilts it outwards (crawlers).
void AddLeg(Build& b, const std::string& name, int model, const Vector3& hip, float length, float radius, int side,
            int pair, float splay) {
    // Legs hang on Model, not on Body, so moving the body bone leaves the feet where they are. The
    // bone's origin is the hip, which is where the leg swings.
    int leg = b.AddBone(name, model, hip, BoneRole::Leg, side, pair);
    Shaper shape(b.Meshes);
    Vector3 dir = glm::normalize(Vector3(side * splay, -1.0f, 0.0f));
    Color c = Darker(b.Pal().Body, 0.9f);
    // The rod stops one radius short because its end ball adds that radius again; a straight leg
    // then ends exactly `length` below the hip.
    shape.Rod(c, Vector3(0), radius, length - radius, dir);
    Vector3 foot = dir * (length - radius);
    shape.Ellipsoid(Darker(b.Pal().Body, 0.8f), foot + Vector3(0, 0, radius * 0.5f),
                    Vector3(radius * 1.25f, radius * 0.8f, radius * 1.6f));
    b.SetMesh(leg, shape);
}

void AddArms(Build& b, int body, const Vector3& radii) {
    for (int side : {-1, 1}) {
        // Unlike legs, arms are children of the body and move along with it.
        int arm = b.AddBone(side < 0 ? "ArmL" : "ArmR", body, Vector3(side * 0.92f * radii.x, 0.05f * radii.y, 0.05f * radii.z),
                            BoneRole::Arm, side);
        Shaper shape(b.Meshes);
        float r = 0.06f * b.S;
        Vector3 dir = glm::normalize(Vector3(side * 0.35f, -1.0f, 0.15f));
        shape.Rod(b.Pal().Body, Vector3(0), r, 0.2f * b.S, dir);
        shape.Ellipsoid(b.Pal().Belly, dir * (0.2f * b.S), Vector3(r * 1.3f));
        b.SetMesh(arm, shape);
    }
}

// Body with belly patch and body features; head (when it has its own) with eyes and features.
struct Trunk {
    // Body and Head are indices into the layout's bone list.
    int Body;
    int Head;
    Vector3 HeadCentre; // in the head bone's space (its origin unless the head is merged)
    float HeadRadius;
};

// Adds the two bones that every plan has. `headAt` is relative to the body, and the parts added
// later for wings, arms or a tail take the returned Body as their parent.
Trunk AddTrunk(Build& b, int model, float bodyY, const Vector3& radii, const Vector3& headAt, float headRadius,
               bool headMerged) {
    const MonsterPalette& p = b.Pal();
    int body = b.AddBone("Body", model, Vector3(0, bodyY, 0), BoneRole::Body);
    Shaper bodyShape(b.Meshes);
    bodyShape.Ellipsoid(p.Body, Vector3(0), radii);
    bodyShape.Ellipsoid(p.Belly, Vector3(0, -0.12f * radii.y, 0.38f * radii.z),
                        Vector3(0.72f * radii.x, 0.7f * radii.y, 0.66f * radii.z));
    AddBodyFeatures(b, bodyShape, radii);
    b.SetMesh(body, bodyShape);

    int head = b.AddBone("Head", body, headAt, BoneRole::Head);
    Shaper headShape(b.Meshes);
    // A merged head keeps its bone, eyes and features and omits just the skull and muzzle, so the
    // Head path exists for every plan.
    if (!headMerged) {
        headShape.Ellipsoid(p.Body, Vector3(0), Vector3(headRadius, headRadius * 0.94f, headRadius * 0.95f));
        // A muzzle so the face reads from the side.
        headShape.Ellipsoid(p.Belly, Vector3(0, -0.3f * headRadius, 0.62f * headRadius),
                            Vector3(0.5f * headRadius, 0.36f * headRadius, 0.4f * headRadius));
    }
    AddEyes(b, headShape, Vector3(0), headRadius);
    // Petals frame the face on walkers alone; the other plans wear them as a crown of leaves.
    AddHeadFeatures(b, headShape, Vector3(0), headRadius, b.Look.Plan == BodyPlan::Walker);
    b.SetMesh(head, headShape);
    return {body, head, Vector3(0), headRadius};
}

void BuildWalker(Build& b, int model, RigLayout& l) {
    float s = b.S;
    float legLength = 0.27f * s;
    Vector3 radii = Vector3(0.3f, 0.32f, 0.27f) * s;
    // The body's underside comes to 0.2s (0.27 + 0.25 - 0.32), below the hips at 0.27s, so the
    // tops of the legs are buried in the body and no gap shows.
    float bodyY = legLength + 0.25f * s;
    float headRadius = 0.23f * s;
    Trunk t = AddTrunk(b, model, bodyY, radii, Vector3(0, radii.y + 0.1f * s, 0.03f * s), headRadius, false);
    AddArms(b, t.Body, radii);
    if (b.Has(Feature::Tail)) AddTail(b, t.Body, Vector3(0, -0.35f * radii.y, -0.9f * radii.z), false);
    if (b.Has(Feature::Wings)) AddWings(b, t.Body, radii, 0.5f);
    // The hip height equals the leg length, which puts the feet on the ground; both have to change
    // together.
    for (int side : {-1, 1})
        AddLeg(b, side < 0 ? "LegL" : "LegR", model, Vector3(side * 0.13f * s, legLength, 0), legLength, 0.085f * s,
               side, 0, 0.05f);
    l.Radius = 0.32f * s;
    l.BodyHalfWidth = radii.x;
}

void BuildFourLegged(Build& b, int model, RigLayout& l) {
    float s = b.S;
    float legLength = 0.25f * s;
    Vector3 radii = Vector3(0.25f, 0.22f, 0.38f) * s;
    float bodyY = legLength + 0.16f * s;
    float headRadius = 0.21f * s;
    Trunk t = AddTrunk(b, model, bodyY, radii, Vector3(0, 0.2f * s, 0.36f * s), headRadius, false);
    if (b.Has(Feature::Tail)) AddTail(b, t.Body, Vector3(0, 0.05f * s, -0.95f * radii.z), false);
    if (b.Has(Feature::Wings)) AddWings(b, t.Body, radii, 0.55f);
    // Indexed by pair, then by side: pair 0 is the front one at +z, and `side > 0` selects the
    // right leg. The names are part of the bone paths that clips address.
    const char* names[2][2] = {{"LegFL", "LegFR"}, {"LegBL", "LegBR"}};
    for (int pair = 0; pair < 2; ++pair)
        for (int side : {-1, 1})
            AddLeg(b, names[pair][side > 0], model,
                   Vector3(side * 0.15f * s, legLength, (pair == 0 ? 0.22f : -0.22f) * s), legLength, 0.075f * s,
                   side, pair, 0.04f);
    l.Radius = 0.34f * s;
    l.BodyHalfWidth = radii.x;
}

void BuildFlyer(Build& b, int model, RigLayout& l) {
    float s = b.S;
    float bodyY = 0.6f * s;
    Vector3 radii = Vector3(0.3f, 0.29f, 0.28f) * s;
    float headRadius = 0.22f * s;
    Trunk t = AddTrunk(b, model, bodyY, radii, Vector3(0, 0.25f * s, 0.07f * s), headRadius, false);
    if (b.Has(Feature::Wings)) AddWings(b, t.Body, radii, 0.6f);
    // A flyer without wings gets a tail even if its look names none, so that ghosts trail a wisp.
    if (b.Has(Feature::Tail) || b.Has(Feature::Stinger) || !b.Has(Feature::Wings))
        AddTail(b, t.Body, Vector3(0, -0.55f * radii.y, -0.75f * radii.z), false);
    // Little feet dangling below.
    for (int side : {-1, 1})
        AddLeg(b, side < 0 ? "LegL" : "LegR", model, Vector3(side * 0.1f * s, bodyY - 0.22f * s, 0.02f * s), 0.13f * s,
               0.05f * s, side, 0, 0.1f);
    l.Radius = 0.34f * s;
    l.BodyHalfWidth = radii.x;
}

void BuildBlob(Build& b, int model, RigLayout& l) {
    float s = b.S;
    Vector3 radii = Vector3(0.42f, 0.36f, 0.4f) * s;
    // A body centre as high as its vertical radius rests the blob on the ground without legs.
    float bodyY = radii.y;
    // The eyes and the head's features sit on the body's upper front.
    Trunk t = AddTrunk(b, model, bodyY, radii, Vector3(0, 0.14f * s, 0.3f * s), 0.17f * s, true);
    (void)t;
    l.Radius = 0.42f * s;
    l.BodyHalfWidth = radii.x;
}

void BuildCrawler(Build& b, int model, RigLayout& l) {
    float s = b.S;
    int pairs = b.Look.LegPairs < 0 ? 3 : b.Look.LegPairs;
    bool legless = pairs == 0;
    // A legless crawler is narrower and longer, and its height of 0.19s equals its vertical
    // radius, so it lies on its belly. With legs the underside clears the ground by 0.04s.
    Vector3 radii = legless ? Vector3(0.22f, 0.19f, 0.5f) * s : Vector3(0.28f, 0.2f, 0.42f) * s;
    float bodyY = legless ? 0.19f * s : 0.24f * s;
    float headRadius = 0.19f * s;
    Trunk t = AddTrunk(b, model, bodyY, radii, Vector3(0, 0.08f * s, radii.z + 0.06f * s), headRadius, false);
    // Asks for an arching tail, but AddTail curls it only with the Stinger feature; otherwise the
    // body tapers off.
    if (b.Has(Feature::Tail) || b.Has(Feature::Stinger))
        AddTail(b, t.Body, Vector3(0, legless ? -0.05f * s : 0.05f * s, -0.92f * radii.z), true);
    for (int pair = 0; pair < pairs; ++pair) {
        // Spreads the pairs from front to back: three pairs stand at 0.55, 0 and -0.55 of the
        // body's half length. A single pair goes to the middle, which also avoids dividing by
        // zero.
        float f = pairs > 1 ? static_cast<float>(pair) / static_cast<float>(pairs - 1) : 0.5f;
        float z = (0.55f - 1.1f * f) * radii.z;
        for (int side : {-1, 1}) {
            std::string name = "Leg" + std::to_string(pair) + (side < 0 ? "L" : "R");
            // A splay of 1.2 leans the leg about 50 degrees outwards. From a hip at 0.22s the rod
            // drops 0.255s x 0.64 = 0.163s, and with its end ball the leg stops about 0.01s above
            // the ground.
            AddLeg(b, name, model, Vector3(side * 0.8f * radii.x, bodyY - 0.02f * s, z), 0.3f * s, 0.045f * s, side,
                   pair, 1.2f);
        }
    }
    l.Radius = 0.36f * s;
    l.BodyHalfWidth = radii.x;
}

// Top of the rig at rest: the highest vertex of every part.
float RestTop(const RigLayout& l) {
    std::vector<Vector3> world(l.Bones.size());
    float top = 0.0f;
    for (size_t i = 0; i < l.Bones.size(); ++i) {
        const RigBone& bone = l.Bones[i];
        // Bones carry no rotation at rest, so positions simply add up. One forward pass is enough
        // because a parent's sum is ready before its children need it.
        world[i] = (bone.Parent < 0 ? Vector3(0) : world[bone.Parent]) + bone.Position;
        if (bone.Mesh) top = std::max(top, world[i].y + bone.Mesh->Bounds.Max().y);
    }
    return top;
}

Vector3 BonePosition(const RigLayout& l, int index) {
    Vector3 p(0);
    // Climbs from the bone to the root and stops at the negative parent index; an index of -1
    // gives the origin.
    for (int i = index; i >= 0; i = l.Bones[i].Parent) p += l.Bones[i].Position;
    return p;
}

} // namespace

const RigBone* RigLayout::Find(BoneRole role) const {
    // Returns the first match, so for roles held by several bones, such as legs, it finds the one
    // added earliest. The pointer refers into the list and is invalid once the list changes or the
    // layout is gone.
    for (const RigBone& bone : Bones)
        if (bone.Role == role) return &bone;
    return nullptr;
}

RigLayout MakeRigLayout(const MonsterLook& look, MonsterSize size, bool meshes) {
    RigLayout l;
    // The layout keeps a pointer to the look, so the look must live at least as long.
    l.Look = &look;
    l.Plan = look.Plan;
    l.Scale = MonsterSizeScale(size) * look.Bulk;
    // The size's number doubles as the growth step, so the enum has to run 0, 1, 2 from small to
    // large.
    Build b{look, l, l.Scale, static_cast<int>(size), meshes};
    int model = b.AddBone("Model", -1, Vector3(0), BoneRole::Model);
    switch (look.Plan) {
    case BodyPlan::Walker: BuildWalker(b, model, l); break;
    case BodyPlan::FourLegged: BuildFourLegged(b, model, l); break;
    case BodyPlan::Flyer: BuildFlyer(b, model, l); break;
    case BodyPlan::Blob: BuildBlob(b, model, l); break;
    case BodyPlan::Crawler: BuildCrawler(b, model, l); break;
    }
    // Needs the finished meshes, since horns, ears or a halo may be the highest point. Without
    // meshes it is 0, and the head point below then lies at ground height.
    l.Height = meshes ? RestTop(l) : 0.0f;

    // Every builder goes through AddTrunk, so both bones are found; a new plan has to add them as
    // well.
    int head = -1, body = -1;
    for (size_t i = 0; i < l.Bones.size(); ++i) {
        if (l.Bones[i].Role == BoneRole::Head) head = static_cast<int>(i);
        if (l.Bones[i].Role == BoneRole::Body) body = static_cast<int>(i);
    }
    Vector3 headPos = BonePosition(l, head);
    Vector3 bodyPos = BonePosition(l, body);
    l.HeadPoint = Vector3(0, l.Height, headPos.z);
    // The muzzle is placed clear of the face. For a walker of scale 1 the head is at z = 0.03, the
    // front at 0.27 and the shot point at 0.35; a blob measures from its body centre instead.
    float front = look.Plan == BodyPlan::Blob ? bodyPos.z + 0.42f * l.Scale : headPos.z + 0.24f * l.Scale;
    l.ShotPoint = Vector3(0, look.Plan == BodyPlan::Blob ? bodyPos.y : headPos.y - 0.03f * l.Scale, front + 0.08f * l.Scale);
    // Index 0 is left and 1 is right. Unlike the two points above, which are in the root's space,
    // these are relative to the body bone: a walker of scale 1 has them 0.35 to each side.
    for (int side : {0, 1})
        l.GunMounts[side] = Vector3((side == 0 ? -1.0f : 1.0f) * (l.BodyHalfWidth + 0.05f * l.Scale), 0.0f, 0.06f * l.Scale);
    return l;
}

} // namespace Game
