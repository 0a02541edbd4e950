#pragma once

namespace Zentrio {

// The publisher kit is told that the player bought the removal of ads.
class IAdsRemoval {
public:
    virtual ~IAdsRemoval() = default;
    virtual void RemoveAds() = 0;
    virtual bool IsAdsRemoved() const = 0;
};

} // namespace Zentrio
