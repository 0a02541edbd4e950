#pragma once

#include "game/run/pickups/CollectableView.h"
#include "game/run/pickups/ThrowableView.h"

namespace Game {

// An egg. Thrown copies must not hit the thrower at once: the collider is off for the first
// 0.15 s (scaled time) after the egg appears.
class BallView : public Engine::Behaviour<BallView, ThrowableView> {
public:
    static constexpr float ColliderDelay = 0.15f;

    BallView() = default;
    BallView(const BallView&) = default;

    float Damage = 0.0f;

    void Start() override;
};

class EnergyView : public Engine::Behaviour<EnergyView, ThrowableView> {
public:
    EnergyView() = default;
    EnergyView(const EnergyView&) = default;
};

class KeyView : public Engine::Behaviour<KeyView, ThrowableView> {
public:
    KeyView() = default;
    KeyView(const KeyView&) = default;
};

class GemView : public Engine::Behaviour<GemView, CollectableView> {
public:
    GemView() = default;
    GemView(const GemView&) = default;
};

class UpgraderView : public Engine::Behaviour<UpgraderView, CollectableView> {
public:
    UpgraderView() = default;
    UpgraderView(const UpgraderView&) = default;
};

class DowngraderView : public Engine::Behaviour<DowngraderView, CollectableView> {
public:
    DowngraderView() = default;
    DowngraderView(const DowngraderView&) = default;
};

class HealSphereView : public Engine::Behaviour<HealSphereView, CollectableView> {
public:
    HealSphereView() = default;
    HealSphereView(const HealSphereView&) = default;
};

// A pickup kind the game does not place (kept for the designer's scenes).
class HelperView : public Engine::Behaviour<HelperView, CollectableView> {
public:
    HelperView() = default;
    HelperView(const HelperView&) = default;
};

} // namespace Game
