#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/ab/IABTestService.h"

namespace Game {

// The A/B values of the publisher kit's remote configuration (release and development builds).
class ABTestService : public IABTestService {
public:
    // Real seconds Initialize waits for the remote configuration.
    static constexpr float TimeoutSeconds = 5.0f;

    ABTestService() = default;

    // One frame, then the remote-configuration initialiser (created when the scene has none):
    // "A/B variables loaded." once it reports, or after TimeoutSeconds the time-out message;
    // without an initialiser, "SDK not found. Application started with default A/B values.".
    Engine::Routine Initialize() override;
    // The configuration's current value of the variable's name (nothing is cached).
    int GetIntValue(ABVariables variable) override;
    bool GetBoolValue(ABVariables variable) override { return GetIntValue(variable) > 0; }
};
REFLECT_TYPE(ABTestService, Game::IABTestService);

} // namespace Game
