#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/splines/BezierSpline.h"
#include "framework/splines/SplineConstants.h"

namespace Corvane::Splines::Components {

// Moves its object along a spline, one pass per Duration seconds of game time: once, looping,
// or back and forth. A duration of 0 (or less) makes a pass take no time.
class SplineWalker : public Engine::Behaviour<SplineWalker> {
public:
    using Mode = Constants::SplineWalkerMode;

    SplineWalker() = default;
    SplineWalker(BezierSpline* spline, float duration, Mode mode = Mode::Once, bool lookForward = false)
        : _mode(mode), _spline(spline), _duration(duration), _lookForward(lookForward) {}

    Mode WalkerMode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    BezierSpline* Spline() const { return _spline.Get(); }
    void SetSpline(BezierSpline* spline) { _spline = spline; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool LookForward() const { return _lookForward; }
    void SetLookForward(bool lookForward) { _lookForward = lookForward; }

    float Progress() const { return _progress; }
    bool GoingForward() const { return _goingForward; }

    void Update() override;

private:
    void Advance(float deltaTime);

    Mode _mode = Mode::Once;
    Engine::Handle<BezierSpline> _spline;
    float _duration = 0.0f;
    bool _lookForward = false;
    float _progress = 0.0f;
    bool _goingForward = true;
};

} // namespace Corvane::Splines::Components
