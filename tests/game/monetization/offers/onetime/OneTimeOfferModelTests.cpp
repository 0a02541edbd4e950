/*
 * Checks how the offer's iteration and cooldown time stamp are read from the stored preferences
 * and written back. Each call of Loaded() builds a new model over the same store, so a second call
 * reads what the first one left there. Times are whole Unix seconds taken from a clock that the
 * test sets.
 */
#include "game/monetization/offers/onetime/OneTimeOfferModel.h"

#include "tests/game/monetization/offers/onetime/OneTimeOfferTestSupport.h"

#include <variant>

using namespace Game;
using namespace OneTimeOfferTests;

namespace {

// Ticks are 100 ns long, so ten million make a second, and the division drops any fraction. Noon()
// gives 1796126400.
int64_t UnixSeconds(Engine::DateTime utc) { return (utc.Ticks() - Engine::DateTime::UnixEpochTicks) / 10'000'000; }

class OneTimeOfferModelTest : public OneTimeOfferFixture {
protected:
    std::unique_ptr<OneTimeOfferModel> Loaded() {
        auto model = std::make_unique<OneTimeOfferModel>(settings);
        model->LoadState();
        return model;
    }
};

TEST_F(OneTimeOfferModelTest, AFreshProfileStartsAtTheFirstIterationWithTheOfferDueAtOnce) {
    settings->FirstIterationIndex = 4;
    auto offer = Loaded();
    EXPECT_EQ(offer->Iteration(), 4);
    // With nothing stored the stamp is set one cooldown back, 1796126400 - 3600 = 1796122800, so
    // the wait is already over.
    EXPECT_EQ(offer->CooldownTimeStamp(), UnixSeconds(Noon()) - 3600);
    EXPECT_EQ(OneTimeOfferModel::NowUnixSeconds(), UnixSeconds(Noon()));
}

TEST_F(OneTimeOfferModelTest, TheTimeStampAndIterationSurviveARestartToTheSecond) {
    // This is 1796126437. Floats step by 128 here, and the nearest one is 1796126464, 27 s too
    // late, so a stamp kept as a float would fail the comparison below.
    const int64_t stamp = UnixSeconds(Noon()) + 37;
    // At today's timestamps a 32-bit float cannot hold this second.
    ASSERT_NE(static_cast<int64_t>(static_cast<float>(stamp)), stamp);
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(37));
    auto offer = Loaded();
    offer->UpdateCooldownTimestamp();
    offer->IncreaseIteration();
    EXPECT_EQ(offer->CooldownTimeStamp(), stamp);
    // Reads the preferences back from storage, so the values must have been saved and not merely
    // held in memory.
    Engine::PlayerPrefs::Reload();
    auto restarted = Loaded();
    EXPECT_EQ(restarted->Iteration(), 1);
    EXPECT_EQ(restarted->CooldownTimeStamp(), stamp);
}

// What an earlier version (or a hand) left under the cooldown key, and what it reads as.
TEST_F(OneTimeOfferModelTest, EveryStoredFormOfTheCooldownIsReadAndOldFloatsAreRewrittenAsWholeSeconds) {
    // A multiple of 128, so the float holds 1700000256 exactly and the expected value carries no
    // rounding of its own.
    const float oldFloat = 1.7e9f + 256.0f;
    struct Case {
        const char* Name;
        std::function<void()> Store;
        int64_t Expected; // -1: the offer is due (now - cooldown)
        bool Rewritten;   // the entry is whole seconds as text afterwards
    };
    const Case cases[] = {
        {"float", [&] { Engine::PlayerPrefs::SetFloat(OneTimeOfferModel::CooldownKey, oldFloat); },
         static_cast<int64_t>(oldFloat), true},
        {"fractional float", [] { Engine::PlayerPrefs::SetFloat(OneTimeOfferModel::CooldownKey, 1234.75f); }, 1234, true},
        {"int", [] { Engine::PlayerPrefs::SetInt(OneTimeOfferModel::CooldownKey, 99); }, 99, true},
        {"text", [] { Engine::PlayerPrefs::SetString(OneTimeOfferModel::CooldownKey, "1798000123"); }, 1798000123, true},
        {"damaged text", [] { Engine::PlayerPrefs::SetString(OneTimeOfferModel::CooldownKey, "12ab"); }, -1, false},
        {"absent", [] { Engine::PlayerPrefs::DeleteKey(OneTimeOfferModel::CooldownKey); }, -1, false},
    };
    // The cases share one key and run in order, each replacing the entry before it. The absent
    // case has to delete the entry, because the damaged text is left in the store.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Store();
        auto offer = Loaded();
        // Text is taken as it stands even when it lies ahead of the clock: 1798000123 is about 21
        // days after Noon(). The fraction of 1234.75 is cut off, not rounded.
        EXPECT_EQ(offer->CooldownTimeStamp(), c.Expected < 0 ? UnixSeconds(Noon()) - 3600 : c.Expected);
        const auto stored = Engine::PlayerPrefs::Store().Get(OneTimeOfferModel::CooldownKey);
        if (c.Rewritten) {
            ASSERT_TRUE(stored && std::holds_alternative<std::string>(*stored));
            EXPECT_EQ(std::get<std::string>(*stored), std::to_string(c.Expected));
        }
    }
    // The damaged text was reported and kept as it was.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is not a whole number of seconds"));
}

TEST_F(OneTimeOfferModelTest, InTheEditorTheStoredValuesAreIgnored) {
    Engine::PlayerPrefs::SetInt(OneTimeOfferModel::IterationKey, 7);
    Engine::PlayerPrefs::SetString(OneTimeOfferModel::CooldownKey, "5");
    Engine::Application::SetIsEditor(true);
    auto offer = Loaded();
    EXPECT_EQ(offer->Iteration(), 0);
    EXPECT_EQ(offer->CooldownTimeStamp(), UnixSeconds(Noon()) - 3600);
    Engine::Application::SetIsEditor(false);
    // The same entries are read once the editor flag is off, so loading in the editor neither used
    // nor overwrote them.
    offer = Loaded();
    EXPECT_EQ(offer->Iteration(), 7);
    EXPECT_EQ(offer->CooldownTimeStamp(), 5);
}

} // namespace
