/*
 * Loads, changes and saves the player profile. Loading reads into a separate object, clamps its
 * counters and only then copies it over the live one; saving copies the other way into a fresh
 * object. CopyFrom is thus the gate for both directions, and a stored field left out of it is
 * neither loaded nor saved. The gem methods check the amount before they touch the balance, so a
 * refusal changes nothing.
 */
#include "game/shell/state/PlayerStateData.h"

#include "engine/core/Log.h"
#include "game/shell/state/StorageUtil.h"
#include "platform/publisher/adsremoval/ZentrioSDK.h"

#include <algorithm>
#include <limits>

namespace Game {

namespace {

// A template because the gem balance is int64_t while the other counters are int.
template <class T>
void RaiseToZero(T& value, const char* field) {
    if (value >= 0) return;
    Engine::Log::Warning(std::string("Stored \"") + PlayerStateData::PlayerStateKey + "\" had " + field + " " +
                         std::to_string(value) + "; it is loaded as 0");
    value = 0;
}

} // namespace

void PlayerStateData::LoadPlayerState() {
    Engine::Log::Info("Load player state...");
    std::unique_ptr<PlayerStateData> stored = StorageUtil::LoadData<PlayerStateData>(PlayerStateKey);
    // Clamped before the copy, so the live profile never takes on a negative stored counter.
    // PowerLevel is left to CopyFrom, which has its own minimum.
    if (stored) stored->ClampLoadedCounters();
    CopyFrom(stored.get());
}

void PlayerStateData::ClampLoadedCounters() {
    RaiseToZero(_levelNumber, "_levelNumber");
    RaiseToZero(GemsBalance, "GemsBalance");
    RaiseToZero(BallLevel, "BallLevel");
    RaiseToZero(BadgesUnlocked, "BadgesUnlocked");
}

void PlayerStateData::SavePlayerState() const {
    PlayerStateData copy;
    copy.CopyFrom(this);
    StorageUtil::SaveData(copy, PlayerStateKey);
}

void PlayerStateData::CopyFrom(const PlayerStateData* state) {
    if (!state) return;
    _isVibrationEnabled = state->_isVibrationEnabled;
    _isSoundEnabled = state->_isSoundEnabled;
    _isNoAdsPurchased = state->_isNoAdsPurchased;
    _isLimitedOfferShown = state->_isLimitedOfferShown;
    _levelNumber = state->_levelNumber;
    GemsBalance = state->GemsBalance;
    // The minimum holds on load and on save: a live PowerLevel of 0 is stored as 1, while the live
    // field itself stays 0.
    PowerLevel = std::max(state->PowerLevel, MinPowerLevel);
    BallLevel = state->BallLevel;
    BadgesUnlocked = state->BadgesUnlocked;
    _playerName = state->_playerName;
}

void PlayerStateData::IncreaseLevelNumber() {
    ++_levelNumber;
    SavePlayerState();
}

void PlayerStateData::SetDebugLevel(int level) { _levelNumber = level; }

void PlayerStateData::SwitchSound() {
    _isSoundEnabled = !_isSoundEnabled;
    SavePlayerState();
}

void PlayerStateData::SwitchVibration() {
    _isVibrationEnabled = !_isVibrationEnabled;
    SavePlayerState();
}

void PlayerStateData::SetNoAdsPurchased() {
    _isNoAdsPurchased = true;
    Zentrio::ZentrioSDK::RemoveAds();
    SavePlayerState();
}

void PlayerStateData::SetLimitedOfferShown() {
    _isLimitedOfferShown = true;
    SavePlayerState();
}

bool PlayerStateData::IncreaseGemsCount(const GemsIncreasedData& data) {
    if (data.Amount < 0) {
        Engine::Log::Error("Gems increase refused: the amount " + std::to_string(data.Amount) + " (" + data.ChangerId +
                           ") is negative");
        return false;
    }
    // Compares with the room left instead of adding first, since signed overflow is undefined.
    // With a balance of 10, the largest accepted amount is the int64_t maximum minus 10.
    if (data.Amount > std::numeric_limits<int64_t>::max() - GemsBalance) {
        Engine::Log::Error("Gems increase refused: " + std::to_string(data.Amount) + " (" + data.ChangerId +
                           ") would overflow the balance " + std::to_string(GemsBalance));
        return false;
    }
    GemsBalance += data.Amount;
    // Listeners run after the balance has changed and before the save, so they read the new
    // balance, and stored fields they change are saved along with it.
    GemsIncreased.Invoke(data);
    SavePlayerState();
    return true;
}

bool PlayerStateData::DecreaseGemsCount(const GemsDecreasedData& data) {
    // A negative amount would raise the balance, so it is refused as well. With a balance of 50,
    // an amount of 60 is refused and 50 leaves 0.
    if (data.Amount < 0 || data.Amount > GemsBalance) {
        Engine::Log::Error("Gems decrease refused: " + std::to_string(data.Amount) + " (" + data.ChangerId +
                           ") with a balance of " + std::to_string(GemsBalance));
        return false;
    }
    GemsBalance -= data.Amount;
    GemsDecreased.Invoke(data);
    SavePlayerState();
    return true;
}

bool PlayerStateData::SetGemsCount(int64_t amount) {
    if (amount < 0) {
        Engine::Log::Error("Gems balance " + std::to_string(amount) + " refused: the balance cannot be negative");
        return false;
    }
    // Neither gem signal fires here, so listeners are not told of the new balance.
    GemsBalance = amount;
    SavePlayerState();
    return true;
}

void PlayerStateData::SetPlayerName(const std::string& name) {
    // An unchanged name causes no write and no event.
    if (name == _playerName) return;
    _playerName = name;
    SavePlayerState();
    PlayerNameChanged.Invoke();
}

} // namespace Game
