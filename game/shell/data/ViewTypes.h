#pragma once

// Scene views and settings records that the shared records and events carry by pointer; each is
// defined by the area that builds it (gates and pickups with the level run, the loadable sprite
// view with the interface, the environment preset with the settings).
namespace Game {

class ChargeableGate;     // base of the gates charged by bullets
class GunGateView;        // a gun gate
class CollectableView;    // base of every pickup
class LoadableSpriteView; // an image whose sprite is loaded on demand
struct EnvironmentPreset; // one level look of the environment settings

} // namespace Game
