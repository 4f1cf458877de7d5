#pragma once
// Component-wise closeness of engine vectors in tests.

#include <gtest/gtest.h>

#include "engine/core/Math.h"

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
