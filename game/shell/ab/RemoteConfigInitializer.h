#pragma once

#include "platform/publisher/core/ZTSingleton.h"

namespace Game {

// Registers the default 0 for every A/B variable with the publisher kit's remote configuration
// when it wakes, and records what the configuration's "initialised" callback reports.
// RemoteConfigInitializer::Instance() finds it, or creates it when no scene holds one.
class RemoteConfigInitializer
    : public Engine::Behaviour<RemoteConfigInitializer, Zentrio::ZTSingleton<RemoteConfigInitializer>> {
public:
    static constexpr const char* SingletonName = "RemoteConfigInitializer";

    bool IsInitialized() const { return *_isInitialized; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Shared with the callback, which may outlive the component.
    std::shared_ptr<bool> _isInitialized = std::make_shared<bool>(false);
    int _listener = 0;
};

} // namespace Game
