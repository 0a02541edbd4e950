#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Canvas;
}

namespace Game {

// Screen rectangles of UI elements, for the audio-ad placement over the interface.
class RectTransformExtension {
public:
    // The element's rectangle in screen pixels measured from the top of the safe area, lowered by
    // the system navigation bar: x and y of the upper-left corner's x and the lower-right corner's y.
    static Engine::UiRect GetScreenRect(const Engine::RectTransform& rectangle, const Engine::Canvas& canvas);
    // The four corners of `ad`, each 0.1 inwards, lie in `parentRect` (lower edges included,
    // upper edges excluded).
    static bool IsRectContainsRect(const Engine::UiRect& ad, const Engine::UiRect& parentRect);
    // The lower-left corner of a size x size square at an anchor of the audio-ads SDK (0 top left
    // ... 4 centred ... 8 bottom right) inside rect; (0, 0) for any other anchor.
    static Engine::Vector2 ConvertRectToPosition(const Engine::UiRect& rect, int anchor, int size);
    // A position in screen pixels in the audio-ads SDK's device-independent units: divided by the
    // device scale it reports (a scale of 0 or less, or not a number, counts as 1).
    static Engine::Vector2 PixelPositionToDP(const Engine::Vector2& position);
};

} // namespace Game
