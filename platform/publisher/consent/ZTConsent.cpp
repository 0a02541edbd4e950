#include "platform/publisher/consent/ZTConsent.h"

#include "engine/app/AppOptions.h"
#include "platform/publisher/consent/SimulatedConsentModule.h"
#include "platform/publisher/core/ModuleSlot.h"

namespace Zentrio {

IConsentModule& ZTConsent::Instance() {
    return Detail::CurrentModule<IConsentModule>([]() -> std::shared_ptr<IConsentModule> {
        const double delay = Engine::AppOptions::Current().DoubleValue(DelayOption).value_or(0.0);
        return SimulatedConsentModule::Create(delay);
    });
}

std::vector<Engine::Option> ZTConsent::CommandLineOptions() {
    // An hour is far beyond any real consent dialog; any negative value means the same (never).
    return {{DelayOption, Engine::OptionParsers::Number("S", -1.0, 3600.0),
             "seconds until the simulated consent module reports (default 0; negative: never)"}};
}

void ZTConsent::Install(std::shared_ptr<IConsentModule> module) { Detail::InstallModule(std::move(module)); }

} // namespace Zentrio
