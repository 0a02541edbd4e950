#pragma once

namespace Corvane::Splines::Constants {

// How a knot's two handles are kept in step when one of them moves.
enum class BezierControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

enum class SplineWalkerMode { Once = 0, Loop = 1, PingPong = 2 };

} // namespace Corvane::Splines::Constants
