/*
 * Supplies the geometry for placing an audio ad over the interface: an element's screen rectangle,
 * a containment test, the corner position for an anchor, and the conversion from pixels to
 * device-independent units. The functions keep no state, and y grows upwards throughout.
 */
#include "game/shell/utils/RectTransformExtension.h"

#include "engine/native/NativeBridge.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "platform/publisher/audioads/ZTAudioAds.h"

#include <cmath>

namespace Game {

namespace {

// Half-open on both axes, so a point on the right or upper edge counts as outside.
bool Contains(const Engine::UiRect& rect, const Engine::Vector2& p) {
    return p.x >= rect.X && p.x < rect.X + rect.Width && p.y >= rect.Y && p.y < rect.Y + rect.Height;
}

} // namespace

Engine::UiRect RectTransformExtension::GetScreenRect(const Engine::RectTransform& rectangle, const Engine::Canvas& canvas) {
    Engine::Vector3 corners[4];
    rectangle.GetWorldCorners(corners);
    // Only a canvas drawn through a camera needs one for the projection; the other render modes
    // pass null.
    const Engine::Camera* camera =
        canvas.RenderMode == Engine::CanvasRenderMode::ScreenSpaceCamera ? canvas.WorldCamera.Get() : nullptr;
    Engine::Vector2 upperLeft = Engine::RectTransform::WorldToScreenPoint(camera, corners[1]);
    Engine::Vector2 lowerRight = Engine::RectTransform::WorldToScreenPoint(camera, corners[3]);
    const float safeY = Engine::Canvas::SafeArea().Y;
    upperLeft.y -= safeY;
    lowerRight.y -= safeY;
    // A phone that is not in full-screen mode shows its navigation bar; the window has none.
    const int navigationBar = Engine::NativeBridge::NavigationBarHeight();
    const float d = navigationBar > 0 ? static_cast<float>(navigationBar) : 0.0f;
    // The bar's height moves the rectangle but does not stretch it. With corner heights 500 and
    // 300, a safe area at 50 and a bar of 40, y is 250 + 40 = 290 and the height stays 200.
    return Engine::UiRect{upperLeft.x, lowerRight.y + d, lowerRight.x - upperLeft.x, upperLeft.y - lowerRight.y};
}

bool RectTransformExtension::IsRectContainsRect(const Engine::UiRect& ad, const Engine::UiRect& parentRect) {
    // The inset lets an ad that exactly fills its parent pass: a right edge at 100 is tested at
    // 99.9, inside a parent that ends at 100.
    const float xMin = ad.X, yMin = ad.Y, xMax = ad.X + ad.Width, yMax = ad.Y + ad.Height;
    return Contains(parentRect, {xMin + 0.1f, yMax - 0.1f}) && Contains(parentRect, {xMax - 0.1f, yMin + 0.1f}) &&
           Contains(parentRect, {xMax - 0.1f, yMax - 0.1f}) && Contains(parentRect, {xMin + 0.1f, yMin + 0.1f});
}

Engine::Vector2 RectTransformExtension::ConvertRectToPosition(const Engine::UiRect& rect, int anchor, int size) {
    const float s = static_cast<float>(size);
    // Integer division drops the half for odd sizes: 51 gives 25.
    const float h = static_cast<float>(size / 2);
    const Engine::Vector2 centre = rect.Center();
    // The result is the square's lower-left corner, so right and top step back by its full size
    // and the centre by half. In a rectangle from 0 to 200 with size 50, left is 0, centre 75 and
    // right 150.
    const float left = rect.X, right = rect.X + rect.Width - s, centreX = centre.x - h;
    const float top = rect.Y + rect.Height - s, bottom = rect.Y, centreY = centre.y - h;
    switch (anchor) {
    case 0: return {left, top};
    case 1: return {centreX, top};
    case 2: return {right, top};
    case 3: return {left, centreY};
    case 4: return {centreX, centreY};
    case 5: return {right, centreY};
    case 6: return {left, bottom};
    case 7: return {centreX, bottom};
    case 8: return {right, bottom};
    default: return {0.0f, 0.0f};
    }
}

Engine::Vector2 RectTransformExtension::PixelPositionToDP(const Engine::Vector2& position) {
    float scale = Zentrio::ZTAudioAds::DeviceScale();
    // The negated comparison also catches NaN, which a plain test for zero or less would let
    // through; infinity needs the second check.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    return position / scale;
}

} // namespace Game
