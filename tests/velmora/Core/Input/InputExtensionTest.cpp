/*
 * Checks that a touch's current and start positions come back as Vector3 points with x and y
 * unchanged and z 0.
 */
#include "velmora/Core/Input/InputExtension.h"

#include <gtest/gtest.h>

using engine::Vector3;
using velmora::InputExtension;

namespace {

TEST(InputExtension, GivesTheCurrentAndStartPositionsOnTheScreenPlane) {
    engine::Touch t;
    t.Position = {30, 40};
    t.StartPosition = {1, 2};
    EXPECT_EQ(InputExtension::ScreenPosition(t), Vector3(30, 40, 0));
    EXPECT_EQ(InputExtension::StartPosition(t), Vector3(1, 2, 0));
}

}  // namespace
