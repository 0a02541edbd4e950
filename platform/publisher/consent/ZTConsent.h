#pragma once

#include "platform/publisher/consent/IConsentModule.h"

#include <memory>

namespace Zentrio {

// The consent module of the current runtime. By default the simulated one, initialised at once
// or after the real seconds given by the --consent-delay option (negative: never).
class ZTConsent {
public:
    static constexpr const char* DelayOption = "--consent-delay";

    static IConsentModule& Instance();
    static void Install(std::shared_ptr<IConsentModule> module);
};

} // namespace Zentrio
