#pragma once

#include "platform/publisher/adsremoval/IAdsRemoval.h"

namespace Zentrio {

// Remembers the removal for the life of the runtime (the game keeps its own stored flag).
class SimulatedAdsRemoval : public IAdsRemoval {
public:
    void RemoveAds() override;
    bool IsAdsRemoved() const override { return _removed; }
    int RemoveCalls() const { return _calls; }

private:
    bool _removed = false;
    int _calls = 0;
};

} // namespace Zentrio
