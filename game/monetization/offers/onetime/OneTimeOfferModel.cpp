/*
 * Keeps the rotation index and the time of the last offer, in memory and in PlayerPrefs. LoadState
 * begins with fresh values and, outside the editor, replaces them with what the store holds. After
 * an offer the time stamp is written first and the iteration second, because the iteration's write
 * flushes both.
 */
#include "game/monetization/offers/onetime/OneTimeOfferModel.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/dates/DateTime.h"
#include "engine/storage/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

namespace Game {

namespace {

constexpr int64_t TicksPerSecond = 10'000'000;

std::string WholeSecondsText(int64_t seconds) { return std::to_string(seconds); }

} // namespace

OneTimeOfferModel::OneTimeOfferModel(std::shared_ptr<OneTimeOfferSettings> settings) : _settings(std::move(settings)) {
    _iteration = _settings->FirstIterationIndex;
}

int64_t OneTimeOfferModel::NowUnixSeconds() {
    // Integer division rounds towards zero, so negative counts are handled apart: -1 tick gives
    // -((1 + 9999999) / 10000000) = -1, where plain division would give 0.
    const int64_t ticks = Engine::DateTime::UtcNow().Ticks() - Engine::DateTime::UnixEpochTicks;
    // Whole seconds, rounded down also before 1970.
    return ticks >= 0 ? ticks / TicksPerSecond : -((-ticks + TicksPerSecond - 1) / TicksPerSecond);
}

void OneTimeOfferModel::LoadState() {
    const bool fromStore = !Engine::Application::IsEditor();
    _iteration = _settings->FirstIterationIndex;
    if (fromStore && Engine::PlayerPrefs::HasKey(IterationKey)) _iteration = Engine::PlayerPrefs::GetInt(IterationKey, _iteration);
    // Exactly one cooldown ago, so the offer counts as due at once. LoadCooldown leaves this value
    // alone when the entry is missing or unusable.
    _cooldownTimeStamp = NowUnixSeconds() - _settings->CooldownSeconds;
    if (fromStore) LoadCooldown();
}

// Accepts text, a 32-bit integer or a float. The last two are written back as text, so the next
// load takes the first branch.
void OneTimeOfferModel::LoadCooldown() {
    const auto stored = Engine::PlayerPrefs::Store().Get(CooldownKey);
    if (!stored) return;
    if (const std::string* text = std::get_if<std::string>(&*stored)) {
        int64_t seconds = 0;
        const char* end = text->data() + text->size();
        const auto [at, error] = std::from_chars(text->data(), end, seconds);
        // Parsing stops at the first character that does not fit, so "12x" fails on at != end;
        // empty text and numbers beyond 64 bits fail on the error code.
        if (error != std::errc() || at != end) {
            Engine::Log::Warning("[OneTimeOfferModel] The stored \"" + std::string(CooldownKey) + "\" is not a whole number of seconds (\"" +
                                 text->substr(0, 40) + "\"); the offer is due");
            return;
        }
        _cooldownTimeStamp = seconds;
        return;
    }
    if (const int32_t* whole = std::get_if<int32_t>(&*stored)) {
        _cooldownTimeStamp = *whole;
    } else {
        // The older form: a 32-bit float, truncated to whole seconds and written back as such.
        const float value = std::get<float>(*stored);
        // The limit lies just below the largest int64_t, about 9.22e18; converting a float beyond
        // that range, or a non-finite one, is undefined.
        if (!std::isfinite(value) || std::fabs(value) >= 9.2e18f) {
            Engine::Log::Warning("[OneTimeOfferModel] The stored \"" + std::string(CooldownKey) + "\" is out of range; the offer is due");
            return;
        }
        // Floats near 1.7e9 lie 128 apart, so a stamp read this way is no finer than that.
        _cooldownTimeStamp = static_cast<int64_t>(value);
    }
    Engine::PlayerPrefs::SetString(CooldownKey, WholeSecondsText(_cooldownTimeStamp));
}

void OneTimeOfferModel::UpdateCooldownTimestamp() {
    _cooldownTimeStamp = NowUnixSeconds();
    Engine::PlayerPrefs::SetString(CooldownKey, WholeSecondsText(_cooldownTimeStamp));
}

void OneTimeOfferModel::IncreaseIteration() {
    ++_iteration;
    Engine::PlayerPrefs::SetInt(IterationKey, _iteration);
    if (!Engine::PlayerPrefs::Save()) Engine::Log::Warning("[OneTimeOfferModel] Could not store the offer's iteration");
}

} // namespace Game
