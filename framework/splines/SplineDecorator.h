#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "framework/splines/BezierSpline.h"

#include <vector>

namespace Corvane::Splines::Components {

// Places Frequency copies of a template object along a spline, evenly in t, as children of its
// own object. Without realtime mode it redraws once on its first frame; editing tools call
// Redraw() whenever the spline changes.
class SplineDecorator : public Engine::Behaviour<SplineDecorator> {
public:
    static constexpr const char* UnselectableTag = "Unselectable";

    SplineDecorator() = default;
    SplineDecorator(BezierSpline* spline, Engine::Transform* prefab, int frequency = 10, bool lookForward = true,
                    bool realtimeMode = true)
        : _spline(spline), _prefab(prefab), _frequency(frequency), _lookForward(lookForward),
          _realtimeMode(realtimeMode) {}

    BezierSpline* Spline() const { return _spline.Get(); }
    void SetSpline(BezierSpline* spline) { _spline = spline; }
    Engine::Transform* Prefab() const { return _prefab.Get(); }
    void SetPrefab(Engine::Transform* prefab) { _prefab = prefab; }
    int Frequency() const { return _frequency; }
    void SetFrequency(int frequency) { _frequency = frequency; }
    bool LookForward() const { return _lookForward; }
    void SetLookForward(bool lookForward) { _lookForward = lookForward; }
    bool RealtimeMode() const { return _realtimeMode; }
    void SetRealtimeMode(bool realtimeMode) { _realtimeMode = realtimeMode; }

    // The copies made, in order along the spline.
    const std::vector<Engine::Handle<Engine::Transform>>& Items() const { return _items; }

    void Redraw();
    // Destroys at once every object below the decorator (the template excepted, when it lives
    // there) and forgets the copies.
    void Clear();

    void Start() override;

    // Copies of the component start without copies of their own.
    SplineDecorator(const SplineDecorator& other);

private:
    void MatchItemsCount();

    Engine::Handle<BezierSpline> _spline;
    Engine::Handle<Engine::Transform> _prefab;
    int _frequency = 10;
    bool _lookForward = true;
    bool _realtimeMode = true;
    std::vector<Engine::Handle<Engine::Transform>> _items;
};

} // namespace Corvane::Splines::Components
