/*
 * Checks how platform flags combine and that the platform reported for this build matches the
 * compiler's target.
 */
#include "velmora/Core/Platforms/PlatformExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmora {
namespace {

TEST(PlatformExtensions, FlagsCombineToAll) {
    EXPECT_EQ(PlatformType::All, PlatformType::Windows | PlatformType::Linux | PlatformType::OSX |
                                     PlatformType::Android | PlatformType::IOS);
    // 31 is binary 11111, five bits for the five platforms combined above.
    EXPECT_EQ(31, static_cast<std::int32_t>(PlatformType::All));
    EXPECT_TRUE(HasFlag(PlatformType::All, PlatformType::Android | PlatformType::IOS));
    // HasFlag wants every requested bit, so Android alone does not satisfy Android | IOS.
    EXPECT_FALSE(HasFlag(PlatformType::Android, PlatformType::Android | PlatformType::IOS));
}

TEST(PlatformExtensions, CurrentPlatformIsTheBuildTarget) {
    // Android compilers define __linux__ too, so the Android branch below has to come first.
    constexpr PlatformType current = PlatformExtensions::CurrentPlatform();
    EXPECT_TRUE(HasFlag(PlatformType::All, current));
#if defined(__ANDROID__)
    EXPECT_EQ(PlatformType::Android, current);
#elif defined(__linux__)
    EXPECT_EQ(PlatformType::Linux, current);
#endif
}

}  // namespace
}  // namespace velmora
