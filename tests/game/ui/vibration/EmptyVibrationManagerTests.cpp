#include "game/ui/vibration/EmptyVibrationManager.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(EmptyVibrationManager, RecordsEveryCallAndKeepsTheLatestInOrder) {
    EmptyVibrationManager manager;
    IVibrationManager& asInterface = manager;
    asInterface.PlayVibration(VibrationType::Double);
    asInterface.PlayVibration(VibrationType::Light);
    asInterface.PlayVibration(VibrationType::Double);
    EXPECT_EQ(manager.History(), (std::vector<VibrationType>{VibrationType::Double, VibrationType::Light, VibrationType::Double}));
    EXPECT_EQ(manager.Count(VibrationType::Double), 2u);
    EXPECT_EQ(manager.Count(VibrationType::Heavy), 0u);
    // A value outside the enumeration is counted in all but by no type.
    asInterface.PlayVibration(static_cast<VibrationType>(40));
    EXPECT_EQ(manager.TotalCount(), 4u);

    // A long session keeps only the latest calls, in a buffer that never grows.
    const size_t capacity = manager.History().capacity();
    for (size_t i = 0; i < EmptyVibrationManager::HistoryCapacity + 10; ++i) manager.PlayVibration(VibrationType::Triple);
    EXPECT_EQ(manager.History().size(), EmptyVibrationManager::HistoryCapacity);
    EXPECT_EQ(manager.History().capacity(), capacity);
    EXPECT_EQ(manager.History().front(), VibrationType::Triple);
    EXPECT_EQ(manager.TotalCount(), 4u + EmptyVibrationManager::HistoryCapacity + 10);

    manager.Clear();
    EXPECT_EQ(manager.TotalCount(), 0u);
    EXPECT_TRUE(manager.History().empty());
}
