/*
 * Gives the road its own copy of a level's spline and switches the visible strip on or off.
 */
#include "game/run/level/LevelView.h"

#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComponent.h"

namespace Game {

// The copy is made field by field, so a field added to the spline type must be added here too, or
// the road would get that field's default.
Engine::Spline LevelView::DuplicateSpline(const Engine::Spline& spline) {
    Engine::Spline copy;
    copy.Type = spline.Type;
    copy.SampleRate = spline.SampleRate;
    copy.Closed = spline.Closed;
    copy.AverageDirections = spline.AverageDirections;
    copy.Points.reserve(spline.Points.size());
    for (const Engine::SplinePoint& point : spline.Points) copy.Points.push_back(point);
    return copy;
}

void LevelView::SetSpline(const Engine::Spline& spline) {
    if (Engine::SplineComponent* road = _spline.Get()) road->SetSpline(DuplicateSpline(spline));
}

void LevelView::ToggleMesh(bool value) {
    if (Engine::MeshRenderer* renderer = _splineMesh.Get()) renderer->SetEnabled(value);
}

void LevelView::OnCloned(const Engine::CloneMap& map) {
    _spline = map.Remap(_spline);
    _splineMesh = map.Remap(_splineMesh);
}

} // namespace Game
