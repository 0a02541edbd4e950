/*
 * Turns a list of straights and quarter turns into Bezier points on the plane y = 0 and gives them
 * to a spline component. Walk carries a position and a heading from the origin, facing Front, and
 * reports points as it goes. BuildPoints collects those points while FinalHeading keeps just the
 * last heading, so the two agree on the path. Rebuild sets the new spline and moves the arena to
 * its end.
 */
#include "game/run/roadtools/SplineBuilder.h"

#include "engine/scene/Transform.h"
#include "engine/spline/SplineComponent.h"
#include "framework/extensions/CorvaneMath.h"
#include "game/run/level/ArenaViews.h"

#include <glm/geometric.hpp>

namespace Game {

using Direction = SplineBuilder::Direction;
using TurnDirection = SplineBuilder::TurnDirection;

const char* ToString(SplineBuilder::Direction direction) {
    switch (direction) {
        case Direction::None: return "None";
        case Direction::Front: return "Front";
        case Direction::Back: return "Back";
        case Direction::Left: return "Left";
        case Direction::Right: return "Right";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

// Steps d along the heading, where Front is +z and Right is +x, and lays the two handles on that
// line. From the origin, heading Right with d = 5, the point is (5, 0, 0) with handles
// TangentOffset before and after it along x.
Engine::SplinePoint SplineBuilder::GetMovingPoint(const Engine::Vector3& p, Direction heading, float d) {
    Engine::Vector3 offset(0.0f);
    switch (heading) {
        case Direction::Front: offset = {0.0f, 0.0f, d}; break;
        case Direction::Back: offset = {0.0f, 0.0f, -d}; break;
        case Direction::Left: offset = {-d, 0.0f, 0.0f}; break;
        case Direction::Right: offset = {d, 0.0f, 0.0f}; break;
        default: break;
    }
    const float length = glm::length(offset);
    // A None heading or a zero distance has no direction; u is then zero and both handles fall on
    // the point itself.
    const Engine::Vector3 u = length > 1e-5f ? offset / length : Engine::Vector3(0.0f);
    const Engine::Vector3 q = p + offset;
    return Engine::SplinePoint(q, q - u * TangentOffset, q + u * TangentOffset);
}

// Names a turn by the old heading first and the new direction second. A pair that is no quarter
// turn, such as Left to Left, falls back to FrontLeft, so segments must turn at right angles to
// the current heading for the points and the heading to match.
TurnDirection SplineBuilder::GetTurnDirection(Direction heading, Direction to) {
    switch (heading) {
        case Direction::Front:
            return to == Direction::Right ? TurnDirection::FrontRight : TurnDirection::FrontLeft;
        case Direction::Back:
            if (to == Direction::Left) return TurnDirection::BackLeft;
            if (to == Direction::Right) return TurnDirection::BackRight;
            return TurnDirection::FrontLeft;
        case Direction::Left:
            if (to == Direction::Front) return TurnDirection::LeftFront;
            if (to == Direction::Back) return TurnDirection::LeftBack;
            return TurnDirection::FrontLeft;
        case Direction::Right:
            if (to == Direction::Front) return TurnDirection::RightFront;
            if (to == Direction::Back) return TurnDirection::RightBack;
            return TurnDirection::FrontLeft;
        default: return TurnDirection::FrontLeft;
    }
}

// A quarter turn of radius r ends r ahead and r to the side. The order of the two does not matter
// for the end, so FrontLeft and LeftFront share a case. From (0, 0, 10) with r = 5, FrontRight
// ends at (5, 0, 15).
Engine::SplinePoint SplineBuilder::GetPointB(const Engine::Vector3& p, float r, TurnDirection turn) {
    Engine::Vector3 q = p;
    switch (turn) {
        case TurnDirection::FrontLeft:
        case TurnDirection::LeftFront: q += Engine::Vector3(-r, 0.0f, r); break;
        case TurnDirection::FrontRight:
        case TurnDirection::RightFront: q += Engine::Vector3(r, 0.0f, r); break;
        case TurnDirection::BackLeft:
        case TurnDirection::LeftBack: q += Engine::Vector3(-r, 0.0f, -r); break;
        case TurnDirection::BackRight:
        case TurnDirection::RightBack: q += Engine::Vector3(r, 0.0f, -r); break;
    }
    return Engine::SplinePoint(q);
}

// Finds the point halfway round the arc from a to b by stepping k from the circle's centre on both
// axes, k being about 0.707 r. For FrontRight from the origin with r = 10, b is (10, 0, 10), the
// centre is (10, 0, 0) and the middle is about (2.93, 0, 7.07).
Engine::Vector3 SplineBuilder::GetMiddlePointPosition(const Engine::Vector3& a, const Engine::Vector3& b, float r,
                                                      TurnDirection turn) {
    const float k = r * Corvane::Utils::CorvaneMath::GetNormalByAngleY(45.0f).x;
    switch (turn) {
        // A turn that starts along z has its centre beside the start, at b's x and a's z.
        case TurnDirection::FrontLeft: return {b.x + k, 0.0f, a.z + k};
        case TurnDirection::FrontRight: return {b.x - k, 0.0f, a.z + k};
        case TurnDirection::BackLeft: return {b.x + k, 0.0f, a.z - k};
        case TurnDirection::BackRight: return {b.x - k, 0.0f, a.z - k};
        // A turn that starts along x has its centre at a's x and b's z, so the roles of the two
        // points swap.
        case TurnDirection::LeftFront: return {a.x - k, 0.0f, b.z - k};
        case TurnDirection::LeftBack: return {a.x - k, 0.0f, b.z + k};
        case TurnDirection::RightFront: return {a.x + k, 0.0f, b.z - k};
        case TurnDirection::RightBack: return {a.x + k, 0.0f, b.z + k};
    }
    return {0.0f, 0.0f, 0.0f};
}

// Puts the handles on the diagonal the path follows halfway through the turn, the first behind the
// point and the second ahead. FrontRight and RightFront share a case because both are then heading
// towards +x and +z.
Engine::SplinePoint SplineBuilder::GetMiddlePoint(const Engine::Vector3& m, float r, TurnDirection turn) {
    // The handle's share on each axis grows with the radius: r = 10 gives about 3.14, a handle
    // about 4.44 long.
    const float h = r / 10.0f * 3.1415927f;
    switch (turn) {
        case TurnDirection::FrontLeft:
        case TurnDirection::LeftFront:
            return Engine::SplinePoint(m, {m.x + h, m.y, m.z - h}, {m.x - h, m.y, m.z + h});
        case TurnDirection::FrontRight:
        case TurnDirection::RightFront:
            return Engine::SplinePoint(m, {m.x - h, m.y, m.z - h}, {m.x + h, m.y, m.z + h});
        case TurnDirection::BackLeft:
        case TurnDirection::LeftBack:
            return Engine::SplinePoint(m, {m.x + h, m.y, m.z + h}, {m.x - h, m.y, m.z - h});
        case TurnDirection::BackRight:
        case TurnDirection::RightBack:
            return Engine::SplinePoint(m, {m.x - h, m.y, m.z + h}, {m.x + h, m.y, m.z - h});
    }
    return Engine::SplinePoint(m, m, m);
}

namespace {

// Reports points in path order and returns the heading after the last segment. A straight of 10
// followed by a Right turn of 5 gives (0, 0, 0), (0, 0, 10), about (1.46, 0, 13.54) and (5, 0,
// 15), and returns Right.
template <class OnPoint>
Direction Walk(const std::vector<SplineBuilder::SegmentData>& segments, OnPoint&& onPoint) {
    Engine::Vector3 p(0.0f);
    // The origin is reported before any segment, so even an empty list yields one point.
    onPoint(Engine::SplinePoint(p));
    Direction heading = Direction::Front;
    for (const SplineBuilder::SegmentData& segment : segments) {
        // The same number is the length of a straight and the radius of a turn.
        const float d = static_cast<float>(segment.Distance);
        if (segment.Direction == Direction::None) {
            Engine::SplinePoint q = SplineBuilder::GetMovingPoint(p, heading, d);
            onPoint(q);
            p = q.Position;
            continue;
        }
        const TurnDirection turn = SplineBuilder::GetTurnDirection(heading, segment.Direction);
        Engine::SplinePoint b = SplineBuilder::GetPointB(p, d, turn);
        const Engine::Vector3 c = SplineBuilder::GetMiddlePointPosition(p, b.Position, d, turn);
        onPoint(SplineBuilder::GetMiddlePoint(c, d, turn));
        onPoint(b);
        // Updated only now, because the turn and its points above depend on the old heading and
        // start position.
        heading = segment.Direction;
        p = b.Position;
    }
    return heading;
}

} // namespace

std::vector<Engine::SplinePoint> SplineBuilder::BuildPoints(const std::vector<SegmentData>& segments) {
    std::vector<Engine::SplinePoint> points;
    Walk(segments, [&](const Engine::SplinePoint& point) { points.push_back(point); });
    return points;
}

Direction SplineBuilder::FinalHeading(const std::vector<SegmentData>& segments) {
    return Walk(segments, [](const Engine::SplinePoint&) {});
}

void SplineBuilder::Rebuild() {
    Engine::SplineComponent* component = _splineComputer.Get();
    // Without a spline component nothing changes, and the arena stays where it is.
    if (!component) return;
    Engine::Spline spline(Engine::SplineType::Bezier, _sampleRate, BuildPoints(_segments));
    spline.AverageDirections = true;
    component->SetSpline(std::move(spline));
    // Read after SetSpline, so the samples and the end projection belong to the new curve.
    _sampleCollection = component->Samples();
    _sampleCollection.Evaluate(1.0, _projection);
    _projection.Percent = 1.0;
    if (SimpleArenaView* arena = _arena.Get())
        arena->GetTransform().SetPositionAndRotation(_projection.Position, _projection.Rotation());
}

// Remapped so that a Rebuild on the clone works on the clone's spline and arena.
void SplineBuilder::OnCloned(const Engine::CloneMap& map) {
    _splineComputer = map.Remap(_splineComputer);
    _arena = map.Remap(_arena);
}

} // namespace Game
