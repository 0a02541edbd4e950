/*
 * Checks that the popup registry maps names to types in order of registration, and that a repeated
 * name logs an error and leaves the first entry in place.
 */
#include "engine/core/Log.h"
#include "framework/popups/PopupsControllerData.h"
#include "tests/framework/popups/PopupsTestTypes.h"

#include <gtest/gtest.h>

using namespace PopupsTest;

TEST(PopupsControllerData, KeepsTheFirstRegistrationOfAName) {
    Engine::LogCapture log;
    PopupsControllerData data;
    data.RegisterPopup<PopupA>("A");
    data.RegisterPopup<PopupB>("B");
    data.RegisterPopup<PopupC>("A");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Trying to register \"A\" popup twice."));
    EXPECT_FALSE(log.Contains("[")); // a plain line, no class prefix
    ASSERT_EQ(data.RegisteredTypes().size(), 2u);
    EXPECT_EQ(data.Find("A"), &Engine::TypeOf<PopupA>());
    EXPECT_EQ(data.RegisteredTypes()[1].first, "B");
    // PopupC was offered under "A" and refused, so its type adds no entry.
    EXPECT_EQ(data.Find("C"), nullptr);
}
