#pragma once
// What kind of device the program runs on.
//
// Contract:
// - DeviceType is a setting of the device profile, set by the platform layer (or a test); there is no
//   detection behind it. It is process-wide, survives Worlds, and starts as Handheld (a phone).
//   Tests that change it set it back to Handheld.
namespace engine {

enum class DeviceType { Handheld, Desktop };

class SystemInfo {
public:
    static engine::DeviceType DeviceType() { return _deviceType; }
    static void SetDeviceType(engine::DeviceType type) { _deviceType = type; }

private:
    static inline engine::DeviceType _deviceType = engine::DeviceType::Handheld;
};

}  // namespace engine
