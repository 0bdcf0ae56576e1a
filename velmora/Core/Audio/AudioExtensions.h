#pragma once
// Copying an authored setting onto an audio source.
#include "engine/audio/AudioSource.h"
#include "velmora/Core/Audio/AudioSourceSetting.h"

namespace velmora {

class AudioExtensions {
public:
    // Copies every field of setting, in declaration order, to the source parameter it names
    // (output group, mute, the three bypasses, loop, priority, volume, pitch, stereo pan, spatial
    // blend, reverb zone mix, Doppler level, spread, rolloff mode, min and max distance). The source
    // clamps out-of-range values as its own contract says.
    static void ApplySetting(engine::AudioSource& source, const AudioSourceSetting& setting);
};

}  // namespace velmora
