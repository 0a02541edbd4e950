#pragma once

#include "platform/publisher/consent/IConsentModule.h"
#include "platform/publisher/core/ListenerTable.h"

#include <memory>

namespace Zentrio {

// The consent module without a consent screen: initialised at once (delay 0), or after a delay
// in real (unscaled) seconds counted at the start of each frame of the current runtime, or never
// (a negative delay). Without a runtime a delayed module waits for Initialize().
class SimulatedConsentModule : public IConsentModule, public std::enable_shared_from_this<SimulatedConsentModule> {
public:
    static std::shared_ptr<SimulatedConsentModule> Create(double delaySeconds = 0.0);

    bool IsInitialized() const override { return _initialized; }
    int AddInitializedListener(std::function<void(bool)> listener) override { return _listeners.Add(std::move(listener)); }
    void RemoveInitializedListener(int id) override { _listeners.Remove(id); }

    double DelaySeconds() const { return _delay; }
    // Reports now (once).
    void Initialize();

private:
    explicit SimulatedConsentModule(double delaySeconds) : _delay(delaySeconds) {}
    void StartCounting();

    double _delay;
    double _elapsed = 0.0;
    bool _initialized = false;
    Detail::ListenerTable _listeners;
};

} // namespace Zentrio
