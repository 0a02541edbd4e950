/*
 * Gives access to the runtime's remote configuration through a module slot, with a factory that
 * makes the simulated one and Install to put another in its place.
 */
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

#include "platform/publisher/core/ModuleSlot.h"
#include "platform/publisher/remoteconfig/SimulatedRemoteConfig.h"

namespace Zentrio {

IRemoteConfig& ZTRemoteConfig::Instance() {
    return Detail::CurrentModule<IRemoteConfig>(
        []() -> std::shared_ptr<IRemoteConfig> { return SimulatedRemoteConfig::Create(); });
}

void ZTRemoteConfig::Install(std::shared_ptr<IRemoteConfig> config) { Detail::InstallModule(std::move(config)); }

} // namespace Zentrio
