/*
 * Decides whether the limited offer may open, keeps its end time, and grants its bundle against a
 * purchase mark. The end time and the mark live in the preferences, so both outlast a restart; the
 * end is read back in the constructor. A showing calls InitOfferTimer to fix the end, a buy calls
 * MarkPurchasePending, and ClaimBundle later consumes that mark. Hats and monster come from the
 * two providers, and the gems amount from the upgrades' base price.
 */
#include "game/monetization/offers/limited/LimitedOfferService.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/dates/TimeSpan.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GemsChangeData.h"
#include "game/shell/utils/DateTimeUtil.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace Game {

namespace {

// The stored end, or nothing when the text is not a packed date.
std::optional<Engine::DateTime> ParseEnd(std::string_view text) {
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, binary);
    // The whole text must be the number: for "123x" parsing stops at the x, ptr differs from end,
    // and the text is rejected. from_chars also reports a value too large for 64 bits as an error.
    if (error != std::errc() || ptr != end) return std::nullopt;
    try {
        // A valid integer can still be an impossible date, so an exception here is turned into the
        // same empty result as bad text.
        return Engine::DateTime::FromBinary(binary);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

LimitedOfferService::LimitedOfferService(std::shared_ptr<PlayerStateData> playerState, std::shared_ptr<LimitedOfferSettings> settings,
                                         std::shared_ptr<LimitedOfferSkinProvider> skinProvider,
                                         std::shared_ptr<LimitedOfferMonsterProvider> monsterProvider,
                                         std::shared_ptr<UpgradesService> upgradesService)
    : _playerState(std::move(playerState)), _settings(std::move(settings)), _skinProvider(std::move(skinProvider)),
      _monsterProvider(std::move(monsterProvider)), _upgradesService(std::move(upgradesService)) {
    // Without available progress the end stays unset, which GetOfferTimeoutSeconds reports as 0.
    if (App::IsProgressAvailable()) ReadEndDateTime();
}

void LimitedOfferService::ReadEndDateTime() {
    const std::string text = Engine::PlayerPrefs::GetString(EndDateTimeKey);
    // Empty text leaves the end unset without the warning that malformed text gets.
    if (text.empty()) return;
    _endDateTime = ParseEnd(text);
    // A damaged entry must not end the offer at once, nor keep it from ever opening: it counts
    // as no timer, and the next showing starts (and writes) a fresh one.
    if (!_endDateTime) Engine::Log::Warning("[LimitedOfferService] Cannot read the stored end \"" + text + "\"; no timer is running.");
}

bool LimitedOfferService::IsOfferAvailable() const {
    // The timer counts only once the offer has been shown. Before that no end need exist, and its
    // timeout of 0 must not block the first showing.
    if (_playerState->IsLimitedOfferShown() && GetOfferTimeoutSeconds() <= 0) return false;
    if (App::IsDevVersion() && Engine::Application::IsEditor() && !_settings->IsAvailableInEditor) return false;
    if (!_monsterProvider->IsMonsterAvailable()) return false;
    return _skinProvider->HasSkinsForOffer();
}

void LimitedOfferService::InitOfferTimer() {
    if (_endDateTime) return;
    // The end is an absolute UTC moment, so time with the game closed counts too: 3600 seconds
    // started at 10:00 end at 11:00, whatever happens between.
    _endDateTime = Engine::DateTime::UtcNow().AddSeconds(static_cast<double>(_settings->TimerInSeconds));
    Engine::PlayerPrefs::SetString(EndDateTimeKey, DateTimeUtil::ToBinaryString(*_endDateTime));
    Engine::PlayerPrefs::Save();
}

int LimitedOfferService::GetOfferTimeoutSeconds() const {
    if (!_endDateTime) return 0;
    const int64_t ticks = (*_endDateTime - Engine::DateTime::UtcNow()).Ticks();
    // Division drops the fraction: 1.9 seconds left give 1, and 0.9 give 0, so IsOfferActive turns
    // false during the last partial second.
    return static_cast<int>(ticks / Engine::TimeSpan::TicksPerSecond);
}

int64_t LimitedOfferService::GemsRewards(float multiplier, int64_t basePrice, const Corvane::Formatters::LongRoundingRule& rule) {
    const float product = multiplier * static_cast<float>(basePrice);
    // The fraction is cut before the rule sees the number: 2.5 x 101 is 252.5, and the rule
    // receives 252.
    return rule.Round(static_cast<int64_t>(std::trunc(product)));
}

int64_t LimitedOfferService::GetGemsRewards() const {
    return GemsRewards(_settings->GemsRewardsMultiplier, _upgradesService->GetBasePrice(), _settings->RewardsRoundingRule);
}

std::vector<std::shared_ptr<Engine::Sprite>> LimitedOfferService::GetRewardHatsSprites() const {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (const auto& skin : _skinProvider->GetSkinsData()) sprites.push_back(skin->Sprite());
    return sprites;
}

std::vector<ILoadableAsset*> LimitedOfferService::GetLoadableAssets() const {
    std::vector<ILoadableAsset*> assets = _skinProvider->GetLoadableSprites();
    // A null monster sprite is left out, so callers get no null entry from here.
    if (ILoadableAsset* monster = _monsterProvider->GetLoadableSprite()) assets.push_back(monster);
    return assets;
}

void LimitedOfferService::MarkPurchasePending() {
    Engine::PlayerPrefs::SetInt(PurchasePendingKey, 1);
    Engine::PlayerPrefs::Save();
}

void LimitedOfferService::ClearPurchasePending() {
    // Leaving early when there is no mark spares a needless write of the preferences.
    if (!Engine::PlayerPrefs::HasKey(PurchasePendingKey)) return;
    Engine::PlayerPrefs::DeleteKey(PurchasePendingKey);
    Engine::PlayerPrefs::Save();
}

bool LimitedOfferService::IsPurchasePending() const { return Engine::PlayerPrefs::GetInt(PurchasePendingKey) == 1; }

bool LimitedOfferService::ClaimBundle(const Engine::Vector3& gemsPosition) {
    if (!IsPurchasePending()) return false;
    // The mark goes first: a crash inside the grant must not grant it again at the next start.
    ClearPurchasePending();
    // The amount is computed now, from the current base price and settings, not remembered from
    // the moment of the buy.
    _playerState->IncreaseGemsCount(GemsIncreasedData(GetGemsRewards(), gemsPosition, GemsChangerGroupType::IAP, GemsChangerId::LimitedOffer));
    ClaimSkins();
    return true;
}

} // namespace Game
