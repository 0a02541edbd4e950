/*
 * Compares two vectors component by component, so a failed check shows which axis is off.
 */
#pragma once

#include "engine/math/Vector.h"

#include <gtest/gtest.h>

inline void ExpectNearVector(const Engine::Vector3& expected, const Engine::Vector3& actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
