/*
 * Checks that the process-wide device type starts as handheld and follows what is set, then puts
 * Handheld back for later tests.
 */
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

using engine::DeviceType;
using engine::SystemInfo;

namespace {

TEST(SystemInfo, ThePhoneProfileIsHandheldUntilSetOtherwise) {
    EXPECT_EQ(SystemInfo::DeviceType(), DeviceType::Handheld);
    SystemInfo::SetDeviceType(DeviceType::Desktop);
    EXPECT_EQ(SystemInfo::DeviceType(), DeviceType::Desktop);
    SystemInfo::SetDeviceType(DeviceType::Handheld);
}

}  // namespace
