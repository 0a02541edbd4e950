#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "game/shell/data/LevelObjectEnums.h"

namespace Game {

// The base of the road's moving obstacles. The obstacles controller drives each one from the
// hero's distance along the road: UpdatePosition gets a phase in -1..1 that each kind turns into
// its swing, spin or slide. The kinds (axe, column, hammer, ...) derive with
// Behaviour<Kind, ObstacleView>; this base moves nothing.
class ObstacleView : public Engine::Behaviour<ObstacleView, DamageBaseView> {
public:
    // Set when the scene is built.
    ObstacleType _type = ObstacleType::Unknown;

    ObstacleView() = default;
    ObstacleView(const ObstacleView&) = default;

    ObstacleType Type() const { return _type; }
    bool IsInverted() const { return _isInverted; }
    bool IsFlipped() const { return _isFlipped; }

    // Stores both flags and redraws.
    void Initialize(bool isInverted, bool isFlipped);
    // World position and rotation.
    void SetTransform(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    virtual void UpdatePosition(float phase) { (void)phase; }
    virtual void Redraw() {}

    // The fail type named after the obstacle's kind (Wall for a wall, Axe for an unknown kind).
    FailType GetFailType() const override;

protected:
    bool _isInverted = false;
    bool _isFlipped = false;
};

} // namespace Game
