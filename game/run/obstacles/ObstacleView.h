#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "game/shell/data/LevelObjectEnums.h"

namespace Engine {
class Transform;
}

namespace Game {

// The base of the road's moving obstacles. The obstacles controller drives each one from the
// hero's distance along the road: UpdatePosition gets a phase in -1..1 that each kind turns into
// its swing, spin or slide of the moving part (_transform), so an obstacle always stands in the
// same pose when the hero reaches it, whatever his speed. The kinds (axe, column, hammer, ...)
// derive with Behaviour<Kind, ObstacleView>; this base moves nothing.
class ObstacleView : public Engine::Behaviour<ObstacleView, DamageBaseView> {
public:
    // Set when the scene is built.
    ObstacleType _type = ObstacleType::Unknown;
    // The moving part (the view's own transform when none is set).
    Engine::Handle<Engine::Transform> _transform;

    ObstacleView() = default;
    ObstacleView(const ObstacleView&) = default;

    ObstacleType Type() const { return _type; }
    bool IsInverted() const { return _isInverted; }
    bool IsFlipped() const { return _isFlipped; }

    // Stores both flags and redraws.
    void Initialize(bool isInverted, bool isFlipped);
    // World position and rotation.
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    // Moves the moving part to the pose of the phase (-1..1, negative once the hero is level
    // with the obstacle or past it).
    virtual void UpdatePosition(float phase) { (void)phase; }
    // Puts the moving part into its rest pose for the flags.
    virtual void Redraw() {}

    // The swing of a phase: with a = |phase|, 2a below a half, then back down to 0 at 1, the
    // same on both sides of the hero.
    static float GetSwingTime(float phase);

    // The fail type named after the obstacle's kind (Wall for a wall, Axe for an unknown kind).
    FailType GetFailType() const override;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    Engine::Transform& MovingPart();

    bool _isInverted = false;
    bool _isFlipped = false;
};

} // namespace Game
