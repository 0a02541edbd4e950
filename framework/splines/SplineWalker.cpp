/*
 * Moves an object along a spline: each update turns the frame's time into a share of the duration,
 * adds it to a progress kept between 0 and 1, then places the object at that point. With no spline
 * set, the update returns before advancing, so progress waits too.
 */
#include "framework/splines/SplineWalker.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Corvane::Splines::Components {

void SplineWalker::Update() {
    BezierSpline* spline = _spline.Get();
    if (!spline) return;
    Advance(Engine::Time::DeltaTime());

    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = spline->GetPoint(_progress);
    transform.SetLocalPosition(position);
    if (_lookForward) transform.LookAt(position + spline->GetDirection(_progress));
}

void SplineWalker::Advance(float deltaTime) {
    if (_duration <= 0.0f) {
        // A pass that takes no time: the walker is at the end of its pass at once.
        if (_goingForward) {
            _progress = 1.0f;
            // Turning here makes a PingPong walker jump between the two ends on successive
            // updates, while the other modes stay at 1.
            if (_mode == Mode::PingPong) _goingForward = false;
        } else {
            _progress = 0.0f;
            _goingForward = true;
        }
        return;
    }

    const float step = deltaTime / _duration;
    if (_goingForward) {
        _progress += step;
        // The overshoot is kept, so passes don't lose time: 1.1 becomes 0.1 in Loop and 0.9 on the
        // way back in PingPong.
        if (_progress > 1.0f) {
            switch (_mode) {
            case Mode::Once: _progress = 1.0f; break;
            case Mode::Loop: _progress -= 1.0f; break;
            case Mode::PingPong:
                _progress = 2.0f - _progress;
                _goingForward = false;
                break;
            }
        }
    } else {
        // The mode is not consulted here, so a walker switched away from PingPong while returning
        // still runs back to 0 before the new mode takes effect.
        _progress -= step;
        if (_progress < 0.0f) {
            _progress = -_progress;
            _goingForward = true;
        }
    }
}

} // namespace Corvane::Splines::Components
