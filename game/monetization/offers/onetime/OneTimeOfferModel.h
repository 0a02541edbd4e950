#pragma once

#include "engine/reflect/Reflect.h"
#include "game/monetization/offers/onetime/OneTimeOfferSettings.h"

#include <cstdint>
#include <memory>

namespace Game {

// The offer's rotation and cooldown: how many offers were made (Iteration, from the settings'
// FirstIterationIndex) and when the last one was, in whole seconds since 1970-01-01 00:00 UTC.
// Both survive restarts in the preference store.
//
// The time stamp is stored as whole seconds (decimal text), so nothing is lost at today's
// timestamps; an entry a previous version wrote as a float is read, truncated and rewritten.
class OneTimeOfferModel {
public:
    static constexpr const char* IterationKey = "OneTimeOffer_iteration";
    static constexpr const char* CooldownKey = "OneTimeOffer_cooldown";

    explicit OneTimeOfferModel(std::shared_ptr<OneTimeOfferSettings> settings);

    // Iteration and time stamp from the store (outside the editor), else a fresh start whose
    // first offer is due at once.
    void LoadState();
    // The time stamp becomes now; stored, not flushed.
    void UpdateCooldownTimestamp();
    // One more offer made; stored and flushed.
    void IncreaseIteration();

    int Iteration() const { return _iteration; }
    int64_t CooldownTimeStamp() const { return _cooldownTimeStamp; }
    const OneTimeOfferSettings& Settings() const { return *_settings; }

    // Now, in whole seconds since the Unix epoch (the settable wall clock).
    static int64_t NowUnixSeconds();

private:
    void LoadCooldown();

    std::shared_ptr<OneTimeOfferSettings> _settings;
    int _iteration = 0;
    int64_t _cooldownTimeStamp = 0;
};
REFLECT_TYPE(OneTimeOfferModel);

} // namespace Game
