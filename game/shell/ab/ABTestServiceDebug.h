#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/ab/IABTestService.h"

namespace Game {

// The A/B values edited in the developer A/B menu (bound in pre-production builds only). Before
// the menu's model exists every variable reads 0, its default.
class ABTestServiceDebug : public IABTestService {
public:
    ABTestServiceDebug() = default;

    // Waits one frame.
    Engine::Routine Initialize() override;
    int GetIntValue(ABVariables variable) override;
    bool GetBoolValue(ABVariables variable) override { return GetIntValue(variable) > 0; }
};
REFLECT_TYPE(ABTestServiceDebug, Game::IABTestService);

} // namespace Game
