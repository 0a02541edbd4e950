#pragma once

#include "platform/publisher/mediation/SimulatedMediation.h"

#include <string>

namespace Zentrio {

// The defaults of the simulated outside services, authored in
// platform/simulated-services.json under the content folder. A missing file gives the code
// defaults with a warning; a malformed file or field is reported and its code default kept.
class SimulatedServicesFile {
public:
    static constexpr const char* RelativePath = "platform/simulated-services.json";
    static constexpr size_t MaxBytes = 64 * 1024;

    static SimulatedMediationOptions MediationDefaults();
    // Reads the "Mediation" object of the given text (tests, and MediationDefaults).
    static SimulatedMediationOptions ParseMediation(const std::string& text, const std::string& source);
    // The store's default outcome ("confirm", "cancel", "fail", "pending" or "throw") and latency.
    struct StoreDefaults {
        std::string Outcome = "confirm";
        double Latency = 0.5;
    };
    static StoreDefaults Store();
    static StoreDefaults ParseStore(const std::string& text, const std::string& source);
};

} // namespace Zentrio
