#pragma once

namespace Game {

// Markers of the button text and layout fields for the inspector; nothing reads them at run time.
struct ButtonTextAttribute {};
struct ButtonLayoutAttribute {};

} // namespace Game
