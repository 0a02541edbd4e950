#pragma once

#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"
#include "game/shell/state/GemsChangeData.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Game {

// The stored player profile: settings flags, level counter, gem balance, power level and a few
// counters. Stored as the document "PlayerState"; every operation that changes a stored value
// saves at once.
//
// The gem balance never goes below zero: a change that would, or a negative amount, is refused,
// logged as an error and reported to the caller (false), so a refused payment never looks paid.
class PlayerStateData {
public:
    static constexpr const char* PlayerStateKey = "PlayerState";
    static constexpr int MinPowerLevel = 1;

    PlayerStateData() = default;
    PlayerStateData(const PlayerStateData&) = default;
    PlayerStateData& operator=(const PlayerStateData&) = default;
    virtual ~PlayerStateData() = default;

    Corvane::Signals::Signal<GemsIncreasedData> GemsIncreased;
    Corvane::Signals::Signal<GemsDecreasedData> GemsDecreased;
    Corvane::Signals::Signal<> PlayerNameChanged;

    // The interface is shown (a run-time switch of the developer panel).
    bool IsEnabledUI = true;
    int64_t GemsBalance = 0;
    // Level of the power upgrade.
    int PowerLevel = 1;
    // Eggs a run starts with.
    int BallLevel = 0;
    int BadgesUnlocked = 0;

    bool IsVibrationEnabled() const { return _isVibrationEnabled; }
    bool IsSoundEnabled() const { return _isSoundEnabled; }
    bool IsNoAdsPurchased() const { return _isNoAdsPurchased; }
    bool IsAdsAvailable() const { return !_isNoAdsPurchased; }
    bool IsLimitedOfferShown() const { return _isLimitedOfferShown; }
    bool IsLimitedOfferNotShown() const { return !_isLimitedOfferShown; }
    bool IsVipSubscription() const { return _isVipSubscription; }
    // The 0-based number of the current level.
    int LevelNumber() const { return _levelNumber; }
    const std::string& PlayerName() const { return _playerName; }

    // Logs "Load player state..." and copies the stored document in. A missing document, or one
    // that is not a JSON object, keeps the current values; a field that cannot be read takes its
    // default with a warning and the rest loads; stored counters below zero are raised to zero.
    void LoadPlayerState();
    // Stores a fresh copy (so the VIP flag is stored false and IsEnabledUI true).
    void SavePlayerState() const;
    // Copies the stored values but the VIP flag and IsEnabledUI; PowerLevel at least
    // MinPowerLevel. Nothing for null.
    void CopyFrom(const PlayerStateData* state);

    void IncreaseLevelNumber();
    // Sets the level number without saving (developer tools).
    void SetDebugLevel(int level);
    void SwitchSound();
    void SwitchVibration();
    // Also tells the publisher kit to remove its ads.
    void SetNoAdsPurchased();
    void SetLimitedOfferShown();
    // Adds the amount, fires GemsIncreased and saves; a negative amount is refused (false).
    bool IncreaseGemsCount(const GemsIncreasedData& data);
    // Takes the amount off, fires GemsDecreased and saves; an amount above the balance or below
    // zero is refused (false, nothing fired or saved).
    bool DecreaseGemsCount(const GemsDecreasedData& data);
    // Sets the balance and saves (developer tools); a negative amount is refused (false).
    bool SetGemsCount(int64_t amount);
    // When the name differs: stores it, saves, then fires PlayerNameChanged.
    void SetPlayerName(const std::string& name);

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("_isVibrationEnabled", &PlayerStateData::_isVibrationEnabled),
                               Engine::JsonField("_isSoundEnabled", &PlayerStateData::_isSoundEnabled),
                               Engine::JsonField("_isNoAdsPurchased", &PlayerStateData::_isNoAdsPurchased),
                               Engine::JsonField("_isLimitedOfferShown", &PlayerStateData::_isLimitedOfferShown),
                               Engine::JsonField("_isVipSubscription", &PlayerStateData::_isVipSubscription),
                               Engine::JsonField("_levelNumber", &PlayerStateData::_levelNumber),
                               Engine::JsonField("IsEnabledUI", &PlayerStateData::IsEnabledUI),
                               Engine::JsonField("GemsBalance", &PlayerStateData::GemsBalance),
                               Engine::JsonField("PowerLevel", &PlayerStateData::PowerLevel),
                               Engine::JsonField("BallLevel", &PlayerStateData::BallLevel),
                               Engine::JsonField("BadgesUnlocked", &PlayerStateData::BadgesUnlocked),
                               Engine::JsonField("<PlayerName>k__BackingField", &PlayerStateData::_playerName));
    }

protected:
    bool _isVibrationEnabled = true;
    bool _isSoundEnabled = true;
    bool _isNoAdsPurchased = false;
    bool _isLimitedOfferShown = false;
    bool _isVipSubscription = false;
    int _levelNumber = 0;

private:
    // Raises stored counters below zero to zero, with a warning naming each.
    void ClampLoadedCounters();

    std::string _playerName = "Player";
};
REFLECT_TYPE(PlayerStateData);

} // namespace Game
