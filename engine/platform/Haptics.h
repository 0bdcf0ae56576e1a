#pragma once
// Haptics: the device's vibration, kept as a record of what was played.
//
// Contract:
// - Haptics belongs to the live World (a world system): enabled at first, nothing played.
// - Vibrate() is the plain handheld vibration; PlayMedium() a medium impact; PlaySuccess() the success
//   pattern. Each is felt, and recorded in Played() in call order, only while haptics are enabled;
//   while disabled they do nothing. SetEnabled only changes the flag.
#include <vector>

#include "engine/scene/World.h"

namespace engine {

enum class HapticPattern { Vibrate, MediumImpact, Success };

class Haptics final : public WorldSystem {
public:
    explicit Haptics(World&) {}
    // The live World's haptics; throws std::logic_error when no World exists.
    static Haptics& Current() { return World::Require().GetSystem<Haptics>(); }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void Vibrate() { Play(HapticPattern::Vibrate); }
    void PlayMedium() { Play(HapticPattern::MediumImpact); }
    void PlaySuccess() { Play(HapticPattern::Success); }

    const std::vector<HapticPattern>& Played() const { return _played; }

private:
    void Play(HapticPattern pattern) {
        if (_enabled) _played.push_back(pattern);
    }

    bool _enabled = true;
    std::vector<HapticPattern> _played;
};

}  // namespace engine
