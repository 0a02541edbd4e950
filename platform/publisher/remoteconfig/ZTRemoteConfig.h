#pragma once

#include "platform/publisher/remoteconfig/IRemoteConfig.h"

#include <memory>

namespace Zentrio {

// The remote configuration of the current runtime (by default the simulated one).
class ZTRemoteConfig {
public:
    static IRemoteConfig& Instance();
    static void Install(std::shared_ptr<IRemoteConfig> config);
};

} // namespace Zentrio
