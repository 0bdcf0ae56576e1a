#pragma once
// The platform a build is made for, fixed when it is compiled.
#include <cstdint>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace velmora {

enum class PlatformType : std::int32_t {
    Windows = 1,
    Linux = 2,
    OSX = 4,
    Android = 8,
    IOS = 16,
    All = 31,
};

constexpr PlatformType operator|(PlatformType a, PlatformType b) {
    return static_cast<PlatformType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr PlatformType operator&(PlatformType a, PlatformType b) {
    return static_cast<PlatformType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// True when every flag of flags is set in value.
constexpr bool HasFlag(PlatformType value, PlatformType flags) {
    return (value & flags) == flags;
}

class PlatformExtensions {
public:
    PlatformExtensions() = delete;

    static constexpr PlatformType CurrentPlatform() {
#if defined(__ANDROID__)
        return PlatformType::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
        return PlatformType::IOS;
#elif defined(__APPLE__)
        return PlatformType::OSX;
#elif defined(_WIN32)
        return PlatformType::Windows;
#else
        return PlatformType::Linux;
#endif
    }
};

}  // namespace velmora
