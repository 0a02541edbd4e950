/*
 * Waits a limited time for the remote configuration and reads values from it by variable name.
 * Each way out of Initialize simply ends the routine, so the loading that waits on it goes on with
 * or without fetched values.
 */
#include "game/shell/ab/ABTestService.h"

#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "game/shell/ab/RemoteConfigInitializer.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

#include <string>

namespace Game {

Engine::Routine ABTestService::Initialize() {
    co_await Engine::NextFrame();
    Engine::Handle<RemoteConfigInitializer> initializer(RemoteConfigInitializer::Instance());
    if (!initializer) {
        Engine::Log::Info("SDK not found. Application started with default A/B values.");
        co_return;
    }
    float timer = 0.0f;
    for (;;) {
        // The handle is tested each time, as the initialiser can be destroyed during the wait;
        // then only the time-out ends the loop.
        if (initializer && initializer->IsInitialized()) {
            Engine::Log::Info("A/B variables loaded.");
            co_return;
        }
        co_await Engine::NextFrame();
        // Unscaled time, so a time scale of 0 cannot hold up the time-out.
        timer += Engine::Time::UnscaledDeltaTime();
        if (timer > TimeoutSeconds) {
            Engine::Log::Info("A/B variables loading timeout. Application started with default A/B values.");
            co_return;
        }
    }
}

int ABTestService::GetIntValue(ABVariables variable) {
    return Zentrio::ZTRemoteConfig::Instance().GetIntValue(std::string(EnumName(variable)));
}

} // namespace Game
