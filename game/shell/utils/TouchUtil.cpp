/*
 * Gives the pointer position as a fraction of the screen, from the mouse in the editor and the
 * first touch elsewhere; the choice is made once, in the constructor.
 */
#include "game/shell/utils/TouchUtil.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"

#include <algorithm>

namespace Game {

TouchUtil::TouchUtil() : _isEditor(Engine::Application::IsEditor()) {}

Engine::Vector2 TouchUtil::ScreenSize() {
    // At least 1 on both axes, so the division in GetNormalizedTouchPosition never has a zero
    // divisor.
    return {static_cast<float>(std::max(1, Engine::Screen::Width())), static_cast<float>(std::max(1, Engine::Screen::Height()))};
}

Engine::Vector2 TouchUtil::GetNormalizedTouchPosition() {
    if (_isEditor) {
        const Engine::Vector3 mouse = Engine::Input::MousePosition();
        _lastPosition = Engine::Vector2(mouse.x, mouse.y);
    } else if (Engine::Input::TouchCount() > 0) {
        _lastPosition = Engine::Input::GetTouch(0).Position;
    }
    return _lastPosition / ScreenSize();
}

bool TouchUtil::HasTouch() const {
    if (_isEditor) return Engine::Input::GetMouseButton(0);
    return Engine::Input::TouchCount() > 0;
}

} // namespace Game
