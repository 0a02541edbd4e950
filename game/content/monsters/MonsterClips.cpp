/*
 * Builds monster animation clips whose motion is computed from formulas instead of stored
 * keyframes. BuildMonsterClip lays out the rig for a look and size, picks one pose function for
 * the animation and binds it, with a few plain facts about each bone, into the functions the clip
 * evaluates per channel. A pose function keeps no state: it starts from the rest pose and changes
 * only what the bone's role needs, so channels can be evaluated in any order. Time runs from 0 to
 * 1 whatever the clip's length, so the length alone sets the speed.
 */
#include "engine/animation/AnimationClip.h"
#include "game/content/monsters/MonsterRig.h"
#include "game/content/monsters/RigLayout.h"

#include <cmath>
#include <stdexcept>

namespace Game {

using Engine::ClipProperty;
using Engine::Vector3;

namespace {

constexpr float Pi = 3.14159265f;
constexpr float Tau = 2.0f * Pi;

// Clamps, then eases with zero slope at both ends, so phases chained one after another join
// without a jerk. An input of 0.25 gives 0.0625 * 2.5, about 0.16; anything beyond 0 to 1 holds
// the end value.
float Smooth(float x) {
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    return x * x * (3.0f - 2.0f * x);
}
// 0 before a, rising to 1 at b.
float Ramp(float t, float a, float b) { return Smooth((t - a) / (b - a)); }
// 0 at the ends, 1 between rise and fall, smooth in between.
float Hold(float t, float rise, float fall) { return Ramp(t, 0.0f, rise) * (1.0f - Ramp(t, fall, 1.0f)); }

// The pose a clip gives one part at normalised time t: an offset from the rest position, the
// rotation in degrees and the scale.
struct Pose {
    // The defaults are the rest pose: a role that a pose function leaves alone gets no offset, no
    // turn and unit scale.
    Vector3 Offset{0.0f};
    Vector3 Euler{0.0f};
    Vector3 Scale{1.0f};
};

// What a pose needs to know of its part: plain values, so evaluating a clip allocates nothing.
struct Context {
    BodyPlan Plan;
    // Offsets are multiplied by this so that a hop stays in proportion to the body; angles and
    // scale factors need no such correction.
    float S;         // scale of the rig
    float HalfWidth; // half the body's width
    BoneRole Role;
    // Multiplying an angle by it mirrors the two sides, and cancels the motion of a part in the
    // middle.
    float Side;      // -1, 0, +1
    // The poses treat pair 0 as the front legs.
    int Pair;
    bool Flyer() const { return Plan == BodyPlan::Flyer; }
    bool Blob() const { return Plan == BodyPlan::Blob; }
    bool Quad() const { return Plan == BodyPlan::FourLegged; }
    bool Crawler() const { return Plan == BodyPlan::Crawler; }
};

// Breathe: the body swells and settles, the head sways, wings beat slowly, flyers bob.
Pose Idle(const Context& c, float t) {
    Pose p;
    // One full turn over the clip. Idle and Running use only whole multiples of this angle, so the
    // pose at t 1 equals the pose at t 0 and the loop closes; a factor such as 1.5 would make it
    // jump.
    float ph = Tau * t;
    switch (c.Role) {
    case BoneRole::Model:
        if (c.Flyer()) p.Offset.y = 0.05f * c.S * std::sin(ph);
        break;
    case BoneRole::Body: {
        float b = std::sin(ph);
        float amount = c.Blob() ? 0.06f : 0.035f;
        // Height changes by the full amount and width by half: a blob at the top of its breath is
        // scaled by 1.03, 1.06, 1.03.
        p.Scale = Vector3(1.0f + 0.5f * amount * b, 1.0f + amount * b, 1.0f + 0.5f * amount * b);
        p.Offset.y = 0.01f * c.S * b;
        break;
    }
    // The nod runs one radian ahead of the roll, so the head circles softly instead of rocking
    // along one line.
    case BoneRole::Head: p.Euler = Vector3(3.0f * std::sin(ph + 1.0f), 0.0f, 2.5f * std::sin(ph)); break;
    case BoneRole::Arm: p.Euler.x = 5.0f * std::sin(ph); break;
    case BoneRole::Wing: p.Euler.z = c.Side * (12.0f + 18.0f * std::sin(2.0f * ph)); break;
    case BoneRole::Tail: p.Euler.y = 14.0f * std::sin(ph); break;
    case BoneRole::Leg:
        // The side shifts the phase, so a flyer's hanging legs swing out of step. Other plans keep
        // their legs still.
        if (c.Flyer()) p.Euler.x = 6.0f * std::sin(ph + c.Side);
        break;
    }
    return p;
}

// A bounding stride: the whole body hops on every stride, legs swing in the plan's gait.
Pose Running(const Context& c, float t) {
    Pose p;
    float ph = Tau * t;
    switch (c.Role) {
    case BoneRole::Model:
        if (c.Quad()) {
            // One bound per cycle: front and back pairs land in turn.
            p.Offset.y = 0.08f * c.S * (0.5f - 0.5f * std::cos(ph));
            p.Euler.x = 4.0f + 7.0f * std::sin(ph);
        } else if (c.Blob()) {
            // The absolute sine gives two hops a cycle, with sharp landings at t 0, 0.5 and 1.
            p.Offset.y = 0.16f * c.S * std::fabs(std::sin(ph));
            p.Euler.x = 6.0f;
        } else if (c.Flyer()) {
            p.Offset.y = 0.05f * c.S * std::sin(2.0f * ph);
            p.Euler.x = 12.0f;
        } else if (c.Crawler()) {
            p.Offset.y = 0.025f * c.S * std::fabs(std::sin(2.0f * ph));
            p.Euler.y = 6.0f * std::sin(ph);
        } else {
            p.Offset.y = 0.07f * c.S * std::fabs(std::sin(ph));
            p.Euler.x = 8.0f;
            p.Euler.z = 3.0f * std::sin(ph);
        }
        break;
    case BoneRole::Body:
        if (c.Blob()) {
            // Squash on landing, stretch in the air.
            float air = std::fabs(std::sin(ph));
            // Uses the same absolute sine as the model's hop, which keeps squash and height in
            // step: scale 1.08, 0.9, 1.08 on the ground and 0.96, 1.08, 0.96 at the top.
            p.Scale = Vector3(1.08f - 0.12f * air, 0.9f + 0.18f * air, 1.08f - 0.12f * air);
        } else if (c.Crawler()) {
            p.Euler.y = -8.0f * std::sin(ph);
        } else {
            p.Scale = Vector3(1.0f, 1.0f + 0.03f * std::cos(2.0f * ph), 1.0f);
        }
        break;
    case BoneRole::Head: p.Euler.x = -4.0f + 5.0f * std::sin(2.0f * ph); break;
    // The sign is opposite to that of the two-legged gait below, so an arm swings against the leg
    // on its own side.
    case BoneRole::Arm: p.Euler.x = 35.0f * std::sin(ph) * c.Side; break;
    case BoneRole::Wing: p.Euler.z = c.Side * (10.0f + 40.0f * std::sin(2.0f * ph)); break;
    case BoneRole::Tail: p.Euler.y = 22.0f * std::sin(ph); p.Euler.x = -8.0f * std::cos(ph); break;
    case BoneRole::Leg:
        if (c.Quad()) {
            // The other legs run half a cycle behind the front pair, and the small side term keeps
            // the two legs of a pair from moving exactly together.
            float phase = c.Pair == 0 ? 0.0f : Pi;
            p.Euler.x = 38.0f * std::sin(ph + phase + 0.35f * c.Side);
        } else if (c.Crawler()) {
            // Each pair runs a quarter step after the one before it, and the two sides are half a
            // step apart.
            float phase = static_cast<float>(c.Pair) * Pi * 0.5f + (c.Side > 0 ? Pi : 0.0f);
            p.Euler.y = 24.0f * std::sin(2.0f * ph + phase);
            // The maximum cuts off the negative half of the cosine, so a leg lifts while its yaw
            // angle grows and stays level while it shrinks.
            p.Euler.z = c.Side * 10.0f * std::max(0.0f, std::cos(2.0f * ph + phase));
        } else if (c.Flyer()) {
            p.Euler.x = 25.0f;
        } else {
            p.Euler.x = -38.0f * std::sin(ph) * c.Side;
        }
        break;
    }
    return p;
}

// A lunge: gather back, spring forward with the head down, return.
Pose Attack(const Context& c, float t) {
    Pose p;
    // -0.3 (gathered) at 0.25, 1 (full lunge) at 0.5, back to rest at the end.
    float a = t < 0.25f ? -0.3f * Smooth(t / 0.25f)
              : t < 0.5f ? -0.3f + 1.3f * Smooth((t - 0.25f) / 0.25f)
                         : 1.0f - Smooth((t - 0.5f) / 0.5f);
    switch (c.Role) {
    case BoneRole::Model:
        p.Offset.z = 0.24f * c.S * a;
        // Only the forward part lifts the body; without the maximum, the gathering phase would
        // push it below its rest height.
        p.Offset.y = c.Blob() ? 0.1f * c.S * std::max(0.0f, a) : 0.02f * c.S * std::max(0.0f, a);
        p.Euler.x = 14.0f * a;
        break;
    case BoneRole::Body: {
        // Brings the gathering part back to 0 to 1, so a = -0.3 gives gather 1 and scale 1.05,
        // 0.92, 1.04. Gather and stretch are never above 0 together.
        float gather = std::max(0.0f, -a) / 0.3f;
        float stretch = std::max(0.0f, a);
        p.Scale = Vector3(1.0f + 0.05f * gather - 0.02f * stretch, 1.0f - 0.08f * gather + 0.06f * stretch,
                          1.0f + 0.04f * gather + 0.04f * stretch);
        break;
    }
    case BoneRole::Head: p.Euler.x = 16.0f * a; break;
    case BoneRole::Arm: p.Euler.x = -70.0f * std::max(0.0f, a) + 20.0f * std::max(0.0f, -a); break;
    // Rests at 10 degrees of spread when a is 0, close to the 12 degrees Idle has at t 0.
    case BoneRole::Wing: p.Euler.z = c.Side * (10.0f + 45.0f * a); break;
    case BoneRole::Tail: p.Euler.x = -20.0f * a; break;
    case BoneRole::Leg:
        if (c.Quad()) p.Euler.x = c.Pair == 0 ? -25.0f * a : 20.0f * a;
        else if (c.Crawler()) p.Euler.y = (c.Pair == 0 ? 30.0f : -10.0f) * a * c.Side;
        else if (!c.Flyer()) p.Euler.x = (c.Side < 0 ? -20.0f : 15.0f) * a;
        break;
    }
    return p;
}

// Rear up: nose to the sky, head shaking, arms and wings thrown wide.
Pose BattleCry(const Context& c, float t) {
    Pose p;
    float r = Hold(t, 0.22f, 0.75f);
    // Six shakes per clip, faded in and out by r so that the head and limbs start and end at rest.
    float shake = std::sin(6.0f * Tau * t) * r;
    switch (c.Role) {
    case BoneRole::Model:
        p.Euler.x = (c.Crawler() ? -28.0f : -22.0f) * r;
        p.Offset.y = (c.Flyer() ? 0.12f : 0.04f) * c.S * r;
        p.Offset.z = -0.05f * c.S * r;
        break;
    case BoneRole::Body: p.Scale = Vector3(1.0f + 0.07f * r); break;
    case BoneRole::Head: p.Euler = Vector3(-18.0f * r, 14.0f * shake, 0.0f); break;
    case BoneRole::Arm: p.Euler = Vector3(-130.0f * r + 15.0f * shake, 0.0f, 0.0f); break;
    case BoneRole::Wing: p.Euler.z = c.Side * (50.0f * r + 15.0f * shake); break;
    case BoneRole::Tail: p.Euler = Vector3(-25.0f * r, 25.0f * shake, 0.0f); break;
    case BoneRole::Leg:
        // Only the front pair leaves its rest pose, as the rest of the legs carry the reared body.
        if (c.Quad() && c.Pair == 0) p.Euler.x = -45.0f * r + 10.0f * shake;
        else if (c.Crawler() && c.Pair == 0) p.Euler.z = c.Side * 35.0f * r;
        break;
    }
    return p;
}

// A flinch: knocked back, squashed, head jerked up; quick to recover.
Pose Damage(const Context& c, float t) {
    Pose p;
    // Both branches give 1 at t 0.15, so the peak has no jump; the other 85 percent of the clip is
    // recovery.
    float f = t < 0.15f ? Smooth(t / 0.15f) : 1.0f - Smooth((t - 0.15f) / 0.85f);
    switch (c.Role) {
    case BoneRole::Model:
        p.Offset.z = -0.09f * c.S * f;
        p.Euler = Vector3(-12.0f * f, 0.0f, 5.0f * f);
        break;
    case BoneRole::Body: p.Scale = Vector3(1.0f + 0.07f * f, 1.0f - 0.11f * f, 1.0f + 0.07f * f); break;
    case BoneRole::Head: p.Euler.x = -16.0f * f; break;
    case BoneRole::Arm: p.Euler.x = 25.0f * f; break;
    case BoneRole::Wing: p.Euler.z = -c.Side * 25.0f * f; break;
    case BoneRole::Tail: p.Euler.x = 20.0f * f; break;
    case BoneRole::Leg: break;
    }
    return p;
}

// Topple onto the side, then sink into the ground; the last pose holds.
Pose Die(const Context& c, float t) {
    Pose p;
    // The fall is finished at 0.45, before sinking starts at 0.5. Ramp stays at 1 after its end,
    // which keeps the body on its side while it goes down.
    float topple = Ramp(t, 0.0f, 0.45f);
    float sink = Ramp(t, 0.5f, 1.0f);
    switch (c.Role) {
    case BoneRole::Model: {
        float lift = c.HalfWidth; // keeps the side on the ground while rolling over
        p.Euler = Vector3(-10.0f * topple, 0.0f, 90.0f * topple);
        // With half width 0.4 and scale 1, the model is raised by 0.4 once on its side, then ends
        // at 0.4 - 0.95 = -0.55. Its upper side, 0.4 above that, is then 0.15 below the ground.
        p.Offset.y = lift * topple - (2.0f * lift + 0.15f * c.S) * sink;
        if (c.Flyer()) p.Offset.x = 0.2f * c.S * topple;
        break;
    }
    case BoneRole::Body: p.Scale = Vector3(1.0f - 0.25f * sink); break;
    case BoneRole::Head: p.Euler.x = 20.0f * topple; break;
    case BoneRole::Arm: p.Euler.x = -30.0f * topple; break;
    case BoneRole::Wing: p.Euler.z = -c.Side * 30.0f * topple; break;
    case BoneRole::Tail: p.Euler.x = 15.0f * topple; break;
    case BoneRole::Leg: p.Euler.x = c.Side * 15.0f * topple; break;
    }
    return p;
}

using PoseFunction = Pose (*)(const Context&, float);

// Throws for a value outside the listed ones, so a new animation needs a case here before a clip
// can be built for it.
PoseFunction PoseOf(MonsterAnimationType animation) {
    switch (animation) {
    case MonsterAnimationType::Attack: return &Attack;
    case MonsterAnimationType::BattleCry: return &BattleCry;
    case MonsterAnimationType::Damage: return &Damage;
    case MonsterAnimationType::Die: return &Die;
    case MonsterAnimationType::Idle: return &Idle;
    case MonsterAnimationType::Running: return &Running;
    }
    throw std::invalid_argument("No clip for animation " + ToString(animation));
}

// Attack, BattleCry and Damage end in the pose they began with, so playing once leaves no visible
// step.
Engine::WrapMode WrapOf(MonsterAnimationType animation) {
    switch (animation) {
    case MonsterAnimationType::Idle:
    case MonsterAnimationType::Running: return Engine::WrapMode::Loop;
    case MonsterAnimationType::Die: return Engine::WrapMode::ClampForever;
    default: return Engine::WrapMode::Once;
    }
}

} // namespace

std::string MonsterClipName(MonsterType type, MonsterSize size, MonsterAnimationType animation) {
    return ToString(type) + ToString(size) + "_" + ToString(animation);
}

// A large monster's death lasts 1.5 * 1.12 = 1.68 and a small one's run cycle 0.5 * 0.9 = 0.45. An
// unlisted animation falls back to a base of 1.
float MonsterClipLength(MonsterAnimationType animation, MonsterSize size) {
    float base = 1.0f;
    switch (animation) {
    case MonsterAnimationType::Attack: base = 0.6f; break;
    case MonsterAnimationType::BattleCry: base = 1.2f; break;
    case MonsterAnimationType::Damage: base = 0.4f; break;
    case MonsterAnimationType::Die: base = 1.5f; break;
    case MonsterAnimationType::Idle: base = 1.8f; break;
    case MonsterAnimationType::Running: base = 0.5f; break;
    }
    // Bigger bodies move a little slower.
    float factor = size == MonsterSize::Small ? 0.9f : (size == MonsterSize::Large ? 1.12f : 1.0f);
    return base * factor;
}

// Throws when the type has no look or the animation has no pose, in both cases before a clip is
// created.
std::shared_ptr<Engine::AnimationClip> BuildMonsterClip(MonsterType type, MonsterSize size,
                                                        MonsterAnimationType animation) {
    const MonsterLook* look = FindMonsterLook(type);
    if (!look) throw std::invalid_argument("No monster look for type " + ToString(type));
    PoseFunction pose = PoseOf(animation);
    auto clip = Engine::AnimationClip::Create(MonsterClipName(type, size, animation),
                                              MonsterClipLength(animation, size), WrapOf(animation));
    const RigLayout layout = MakeRigLayout(*look, size, false);
    // Every clip writes every channel of every moving part, so a cross-fade never leaves a part
    // in another clip's pose.
    for (const RigBone& bone : layout.Bones) {
        const Vector3 rest = bone.Position;
        const Context context{layout.Plan, layout.Scale, layout.BodyHalfWidth,
                              bone.Role,   static_cast<float>(bone.Side), bone.Pair};
        // Captures by value because the clip keeps these functions after the local layout is gone;
        // references would dangle.
        auto evaluate = [context, pose](float t) { return pose(context, t); };
        // An offset given to any other role is never written to the clip, so a pose that needs to
        // move another part has to widen this condition.
        const bool moves = bone.Role == BoneRole::Model || bone.Role == BoneRole::Body;
        if (moves)
            clip->Animate(bone.Path, ClipProperty::LocalPosition,
                          [evaluate, rest](float t) { return rest + evaluate(t).Offset; });
        // Written as it is, with no rest rotation added, unlike the position above.
        clip->Animate(bone.Path, ClipProperty::LocalEuler, [evaluate](float t) { return evaluate(t).Euler; });
        // Scale reaches the clip for the body alone; a pose that sets it for another role has no
        // effect.
        if (bone.Role == BoneRole::Body)
            clip->Animate(bone.Path, ClipProperty::LocalScale, [evaluate](float t) { return evaluate(t).Scale; });
    }
    return clip;
}

} // namespace Game
