#pragma once

#include <functional>

namespace Zentrio {

// The publisher kit's consent module: it initialises on its own (after the player's consent
// choices are settled) and then reports once through its "initialised" callback.
class IConsentModule {
public:
    virtual ~IConsentModule() = default;
    virtual bool IsInitialized() const = 0;
    // Called on the main loop when the module has initialised (with true). Returns an id for
    // RemoveInitializedListener. A callback added after the report is not called.
    virtual int AddInitializedListener(std::function<void(bool)> listener) = 0;
    virtual void RemoveInitializedListener(int id) = 0;
};

} // namespace Zentrio
