/*
 * Covers the simulated consent module: when it counts as initialized, who hears of it and how long
 * it lives. The delay counts in runtime frames; a positive one ends in a single report to the
 * listeners and a negative one never ends. The module belongs to the current runtime, so a test
 * creates the runtime before it installs or asks for one.
 */
#include "platform/publisher/consent/SimulatedConsentModule.h"
#include "platform/publisher/consent/ZTConsent.h"

#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentrio {
namespace {

TEST(ConsentModuleTest, InitializesAtOnceByDefault) {
    Engine::Runtime runtime;
    Engine::AppOptions::SetCurrent(Engine::AppOptions());
    EXPECT_TRUE(ZTConsent::Instance().IsInitialized());
}

TEST(ConsentModuleTest, ReportsOnceAfterItsDelayInRealTime) {
    Engine::LogCapture log;
    Engine::Runtime runtime; // 1/60 s a frame
    auto module = SimulatedConsentModule::Create(0.5);
    ZTConsent::Install(module);
    std::vector<bool> reports;
    ZTConsent::Instance().AddInitializedListener([&](bool value) { reports.push_back(value); });
    // Would add a false if it were still called, so the list below also proves the removal.
    const int removed = ZTConsent::Instance().AddInitializedListener([&](bool) { reports.push_back(false); });
    ZTConsent::Instance().RemoveInitializedListener(removed);
    // 29 frames are about 0.483 s, just short of the delay; the 30th completes 0.5 s.
    runtime.RunFrames(29);
    EXPECT_FALSE(module->IsInitialized());
    runtime.RunFrames(1);
    EXPECT_TRUE(module->IsInitialized());
    // More frames must not bring a second report.
    runtime.RunFrames(10);
    EXPECT_EQ(reports, (std::vector<bool>{true}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "Zentrio: consent module initialized"));
}

TEST(ConsentModuleTest, DelayComesFromTheCommandLine) {
    Engine::Runtime runtime;
    Engine::OptionTable table;
    table.Add(ZTConsent::CommandLineOptions());
    Engine::AppOptions::SetCurrent(Engine::AppOptions::Parse({"--consent-delay", "-1"}, table));
    // Ten seconds at 1/60 s a frame, to tell "never" from "late".
    runtime.RunFrames(600);
    EXPECT_FALSE(ZTConsent::Instance().IsInitialized());
    // The options are static and would pass the delay on to the next test.
    Engine::AppOptions::SetCurrent(Engine::AppOptions());
}

TEST(ConsentModuleTest, EachRuntimeHasItsOwnModule) {
    {
        Engine::Runtime runtime;
        ZTConsent::Install(SimulatedConsentModule::Create(-1.0));
        EXPECT_FALSE(ZTConsent::Instance().IsInitialized());
    }
    Engine::Runtime runtime;
    // The module with the negative delay went with its runtime, so this one starts with the
    // default and is ready at once.
    EXPECT_TRUE(ZTConsent::Instance().IsInitialized());
}

} // namespace
} // namespace Zentrio
