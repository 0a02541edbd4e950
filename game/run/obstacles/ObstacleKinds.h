#pragma once

#include "engine/curves/AnimationCurve.h"
#include "framework/datatypes/FloatRange.h"
#include "game/run/obstacles/ObstacleView.h"

namespace Game {

// The seven moving obstacles. Each turns the phase the obstacles controller gives it into the
// pose of its moving part; the column and the saw only spin, by their turn rate per second of
// scaled frame time, and ignore the phase.

// Swings about the moving part's z from 90 to -90 degrees and back once per step (mirrored
// when flipped).
class ObstacleAxeView : public Engine::Behaviour<ObstacleAxeView, ObstacleView> {
public:
    static constexpr float MaxAngle = 90.0f;
    ObstacleAxeView() { _type = ObstacleType::Axe; }
    FailType GetFailType() const override { return FailType::Axe; }
    void Redraw() override;
    void UpdatePosition(float phase) override;
};

// Turns about its own up axis at 150 degrees per second (the other way when inverted).
class ObstacleColumnView : public Engine::Behaviour<ObstacleColumnView, ObstacleView> {
public:
    static constexpr float TurnRate = 150.0f;
    ObstacleColumnView() { _type = ObstacleType::Column; }
    FailType GetFailType() const override { return FailType::Column; }
    void UpdatePosition(float phase) override;
};

// Strikes about the moving part's z across _angleRange along _curve, a shifted share of a step
// ahead of the phase (twice the shift when inverted); mirrored sideways when flipped.
class ObstacleHammerView : public Engine::Behaviour<ObstacleHammerView, ObstacleView> {
public:
    static constexpr float TimeShift = 0.7f;
    // Set when the template is built: the angles of the strike (degrees) and its shape over a step.
    Corvane::DataTypes::FloatRange _angleRange;
    Engine::AnimationCurve _curve;

    ObstacleHammerView() { _type = ObstacleType::Hammer; }
    FailType GetFailType() const override { return FailType::Hammer; }
    void Redraw() override;
    void UpdatePosition(float phase) override;
};

// Slides from one side of its rail to the other and back once per step (starting on the other
// side when inverted), turning about its own up axis at 150 degrees per second.
class ObstacleRailColumnView : public Engine::Behaviour<ObstacleRailColumnView, ObstacleView> {
public:
    static constexpr float OffsetX = 2.5f;
    static constexpr float RotationSpeed = 150.0f;
    ObstacleRailColumnView() { _type = ObstacleType::RailColumn; }
    FailType GetFailType() const override { return FailType::RailColumn; }
    void Redraw() override;
    void UpdatePosition(float phase) override;
};

// One full turn about the up axis per step (the other way round, from 180, when flipped).
class ObstacleRotatorView : public Engine::Behaviour<ObstacleRotatorView, ObstacleView> {
public:
    ObstacleRotatorView() { _type = ObstacleType::Rotator; }
    FailType GetFailType() const override { return FailType::Rotator; }
    void Redraw() override;
    void UpdatePosition(float phase) override;
};

// The rotator's turn a quarter further on, for a bar with two arms.
class ObstacleRotatorDoubleView : public Engine::Behaviour<ObstacleRotatorDoubleView, ObstacleView> {
public:
    ObstacleRotatorDoubleView() { _type = ObstacleType::RotatorDouble; }
    FailType GetFailType() const override { return FailType::RotatorDouble; }
    void Redraw() override;
    void UpdatePosition(float phase) override;
};

// The blade spins about its z at 150 degrees per second (-150 and mirrored when flipped).
class ObstacleSawView : public Engine::Behaviour<ObstacleSawView, ObstacleView> {
public:
    static constexpr float RotationSpeed = 150.0f;
    ObstacleSawView() { _type = ObstacleType::Saw; }
    FailType GetFailType() const override { return FailType::Saw; }
    float Speed() const { return _speed; }
    void Redraw() override;
    void UpdatePosition(float phase) override;

private:
    float _speed = RotationSpeed;
};

} // namespace Game
