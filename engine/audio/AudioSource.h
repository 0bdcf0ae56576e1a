#pragma once
// Audio sources: components that play a clip into a mixer group. Nothing reaches a speaker; what
// plays, from where in the clip, at what volume and when it stops is what this engine keeps.
//
// Contract:
// - Settings and their defaults: output mixer group (none), mute,
//   bypass effects, bypass listener effects, bypass reverb zones (all false), play on awake (true),
//   loop (false), priority 128 (0..256), volume 1 (0..1), pitch 1 (-3..3), stereo pan 0 (-1..1),
//   spatial blend 0 (0..1), reverb zone mix 1 (0..1.1), Doppler level 1 (0..5), spread 0 degrees
//   (0..360), rolloff Logarithmic, min distance 1 and max distance 500 (0 or more). A value outside
//   its range is clamped into it; a value that is not a number is ignored. The effect, Doppler,
//   spread, pan and priority settings are stored only: no voice limit, no effects.
// - 3D attenuation: HeardVolume() is EffectiveVolume() x lerp(1, DistanceGain(d), spatial blend),
//   d being the distance from the source's object to the live AudioListener (AudioListener.h); with
//   no live listener nothing hears the source and it is 0. DistanceGain(d), with max taken as at least
//   min: 1 while d <= min distance; Logarithmic (and Custom, which has no authored curve here):
//   min / min(d, max), so the volume halves with each doubling of distance and stays at its level
//   at max beyond it; Linear: (max - d) / (max - min) down to 0 at max and beyond. A 2D source
//   (spatial blend 0) is heard at EffectiveVolume() wherever it is.
// - States: stopped (position 0), playing, paused (position kept). Play() (re)starts from 0 in any
//   state; Pause() pauses a playing source; UnPause() resumes a paused one; Stop() stops and rewinds.
//   IsPlaying() is true only while playing (false while paused).
// - Play() needs a clip and a source that is enabled on an object active in hierarchy: without a
//   clip nothing happens; a disabled or inactive source logs the warning "Can not play a disabled
//   audio source" and stays stopped.
// - Audio has its own clock: the time scale does not touch it. Every frame, in FramePhase::Input at
//   order -1000 (ahead of the touch feed, so code running later in the frame reads this frame's
//   position), each playing source advances by the frame's unscaled delta x pitch, except in the
//   frame of its Play() (a source started during frame N first advances in frame N + 1; one started
//   between frames N and N + 1 advances in frame N + 1). A non-looping source whose position
//   reaches the clip's length (within a microsecond) stops and rewinds to 0; a looping one wraps
//   around. With a negative pitch Play() starts at the clip's end and the position runs backwards:
//   a looping source wraps to the end, a non-looping one stops when it reaches 0.
// - Ownership: each World keeps the list of its awoken sources in a system (see "World systems" in
//   World.h), made with its first source's Awake, which adds the stepping hook; a source leaves
//   the list when it is torn down, and the list dies with the World. Only AudioPlayCapture is
//   process-wide (a capture belongs to the code that made it, not to a World).
// - Disabling the source or deactivating its object stops it; enabling it with play on awake set
//   and a clip plays it from the start. Changing the clip stops it.
// - EffectiveVolume(): the gain it plays at: 0 when muted, else volume x the output group's gain
//   (AudioMixerGroup::Gain, 1 without a group). It does not depend on the play state.
// - AudioPlayCapture records, while it lives, every start (Played), explicit or implied stop
//   (Stopped: Stop(), disabling, a clip change, on a playing or paused source) and end of a
//   non-looping clip (Ended), with the clip's name, the source, the frame and EffectiveVolume() at
//   that moment. Captures nest: the innermost live one receives the records. Without a capture
//   nothing is recorded (and nothing allocated).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
enum class AudioPlayEvent { Played, Stopped, Ended };

class AudioSource final : public Behaviour {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool BypassEffects() const { return _bypassEffects; }
    void SetBypassEffects(bool value) { _bypassEffects = value; }
    bool BypassListenerEffects() const { return _bypassListenerEffects; }
    void SetBypassListenerEffects(bool value) { _bypassListenerEffects = value; }
    bool BypassReverbZones() const { return _bypassReverbZones; }
    void SetBypassReverbZones(bool value) { _bypassReverbZones = value; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    bool Loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    int Priority() const { return _priority; }
    void SetPriority(int value);
    float Volume() const { return _volume; }
    void SetVolume(float value);
    float Pitch() const { return _pitch; }
    void SetPitch(float value);
    float PanStereo() const { return _panStereo; }
    void SetPanStereo(float value);
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float value);
    float ReverbZoneMix() const { return _reverbZoneMix; }
    void SetReverbZoneMix(float value);
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float value);
    float Spread() const { return _spread; }
    void SetSpread(float value);
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float value);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float value);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    // Playback position in seconds.
    float Time() const { return static_cast<float>(_position); }
    float EffectiveVolume() const;
    float DistanceGain(float distance) const;
    float HeardVolume() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnTeardown() override;

private:
    enum class State { Stopped, Playing, Paused };
    friend struct AudioSourceStepper;
    void Advance(double delta);
    void StopWith(AudioPlayEvent kind);
    void Record(AudioPlayEvent kind);

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    bool _mute = false;
    bool _bypassEffects = false;
    bool _bypassListenerEffects = false;
    bool _bypassReverbZones = false;
    bool _playOnAwake = true;
    bool _loop = false;
    int _priority = 128;
    float _volume = 1;
    float _pitch = 1;
    float _panStereo = 0;
    float _spatialBlend = 0;
    float _reverbZoneMix = 1;
    float _dopplerLevel = 1;
    float _spread = 0;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    float _minDistance = 1;
    float _maxDistance = 500;

    State _state = State::Stopped;
    double _position = 0;
    std::int64_t _playFrame = -1;
    bool _registered = false;
};

struct AudioPlayRecord {
    AudioPlayEvent Kind;
    std::string Clip;
    Handle<AudioSource> Source;
    std::int64_t Frame;
    float Volume;
};

class AudioPlayCapture {
public:
    AudioPlayCapture();
    ~AudioPlayCapture();
    AudioPlayCapture(const AudioPlayCapture&) = delete;
    AudioPlayCapture& operator=(const AudioPlayCapture&) = delete;

    const std::vector<AudioPlayRecord>& Records() const { return _records; }
    std::size_t Count(AudioPlayEvent kind) const;
    // Records of one kind for clips of that name.
    std::size_t Count(AudioPlayEvent kind, std::string_view clip) const;
    void Clear() { _records.clear(); }

private:
    friend class AudioSource;
    std::vector<AudioPlayRecord> _records;
    AudioPlayCapture* _outer;
};

}  // namespace engine
