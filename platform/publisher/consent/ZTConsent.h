#pragma once

#include "engine/app/OptionTable.h"
#include "platform/publisher/consent/IConsentModule.h"

#include <memory>
#include <vector>

namespace Zentrio {

// The consent module of the current runtime. By default the simulated one, initialised at once
// or after the real seconds given by the --consent-delay option (negative: never).
class ZTConsent {
public:
    static constexpr const char* DelayOption = "--consent-delay";
    // Its row for the executable's option table: seconds from -1 to 3600.
    static std::vector<Engine::Option> CommandLineOptions();

    static IConsentModule& Instance();
    static void Install(std::shared_ptr<IConsentModule> module);
};

} // namespace Zentrio
