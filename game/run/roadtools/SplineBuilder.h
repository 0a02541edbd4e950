#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/SplineSampleSet.h"

#include <vector>

namespace Engine {
class SplineComponent;
}

namespace Game {

class SimpleArenaView;

// A level designer's road tool: a road of straights and quarter turns on a grid, written into a
// spline component as Bezier points, with the arena put at the road's end facing along it.
// Straights continue the current heading; a turn is a quarter circle of the segment's radius
// from the current heading into the segment's direction.
class SplineBuilder : public Engine::Behaviour<SplineBuilder> {
public:
    // Tangent length of straight points.
    static constexpr float TangentOffset = 0.01f;

    enum class Direction { None = 0, Front = 1, Back = 2, Left = 3, Right = 4 };
    // Heading before the turn, then heading after it.
    enum class TurnDirection {
        FrontLeft = 0,
        FrontRight = 1,
        BackLeft = 2,
        BackRight = 3,
        LeftFront = 4,
        LeftBack = 5,
        RightFront = 6,
        RightBack = 7
    };

    struct SegmentData {
        SplineBuilder::Direction Direction = SplineBuilder::Direction::None;
        // World units: the length of a straight or the radius of a turn.
        int Distance = 0;
    };

    // Set in the editor.
    Engine::Handle<Engine::SplineComponent> _splineComputer;
    Engine::Handle<SimpleArenaView> _arena;
    int _sampleRate = 32;
    std::vector<SegmentData> _segments;

    SplineBuilder() = default;
    SplineBuilder(const SplineBuilder&) = default;

    const std::vector<SegmentData>& Segments() const { return _segments; }

    // Writes the road into the spline component and moves the arena to its end.
    void Rebuild();
    // The road's points for a list of segments, from the origin heading Front.
    static std::vector<Engine::SplinePoint> BuildPoints(const std::vector<SegmentData>& segments);
    // The heading after the segments (Front for none).
    static Direction FinalHeading(const std::vector<SegmentData>& segments);

    static Engine::SplinePoint GetMovingPoint(const Engine::Vector3& p, Direction heading, float d);
    static TurnDirection GetTurnDirection(Direction heading, Direction to);
    static Engine::SplinePoint GetPointB(const Engine::Vector3& p, float r, TurnDirection turn);
    static Engine::Vector3 GetMiddlePointPosition(const Engine::Vector3& a, const Engine::Vector3& b, float r,
                                                  TurnDirection turn);
    static Engine::SplinePoint GetMiddlePoint(const Engine::Vector3& m, float r, TurnDirection turn);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::SplineSample _projection;
    Engine::SplineSampleSet _sampleCollection;
};

const char* ToString(SplineBuilder::Direction direction);

} // namespace Game
