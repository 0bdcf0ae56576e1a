/*
 * Keeps the playback state of audio sources and moves it forward once per frame, without producing
 * sound. Awake lists a source with its World's stepper, and the stepper's hook then calls Advance
 * on those that are playing. Play, Pause and Stop only change state and position, so their effect
 * on time shows at the next step. Starts, stops and natural ends go through Record, which writes
 * to the innermost capture, a process-wide pointer shared by the sources of every World. Volume is
 * computed on request from the current settings, mixer group and listener.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Not owned: points at the innermost live capture, or is null while nobody is recording.
AudioPlayCapture* gCapture = nullptr;

// Within this of the clip's end a non-looping source counts as having reached it, so decimal
// steps that add up to the length end on the expected frame.
constexpr double EndTolerance = 1e-6;

// Only NaN is refused, because std::clamp would let it through. Infinities pass and end up at a
// bound where the setter has one.
bool Fits(float value) {
    return !std::isnan(value);
}

}  // namespace

// The awoken sources of one World, stepped by its hook.
struct AudioSourceStepper final : WorldSystem {
    explicit AudioSourceStepper(World& world) : _world(world) {
        // The hook keeps a raw pointer to this stepper, so the stepper must stay at its address
        // for as long as the hook can run.
        world.AddFrameHook(
            FramePhase::Input, [this] { Step(); }, -1000);
    }
    void Step() {
        const Clock& clock = _world.GetClock();
        for (std::size_t i = 0; i < Sources.size(); ++i) {
            AudioSource* s = Sources[i].Get();
            // Skips handles whose source is gone, and a source started in this very frame, which
            // would otherwise lose a whole delta before its first frame is over.
            if (!s || s->_state != AudioSource::State::Playing || s->_playFrame == clock.FrameCount) continue;
            s->Advance(clock.UnscaledDeltaTime);
        }
    }

    std::vector<Handle<AudioSource>> Sources;

private:
    World& _world;
};

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) return;
    // Stops before the swap, so the Stopped record carries the old clip's name.
    if (_state != State::Stopped) StopWith(AudioPlayEvent::Stopped);
    _clip = std::move(clip);
}

void AudioSource::SetPriority(int value) {
    _priority = std::clamp(value, 0, 256);
}
void AudioSource::SetVolume(float value) {
    if (Fits(value)) _volume = std::clamp(value, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float value) {
    // A sign change during playback reverses from the current position; only Play() chooses which
    // end to start at.
    if (Fits(value)) _pitch = std::clamp(value, -3.0f, 3.0f);
}
void AudioSource::SetPanStereo(float value) {
    if (Fits(value)) _panStereo = std::clamp(value, -1.0f, 1.0f);
}
void AudioSource::SetSpatialBlend(float value) {
    if (Fits(value)) _spatialBlend = std::clamp(value, 0.0f, 1.0f);
}
void AudioSource::SetReverbZoneMix(float value) {
    if (Fits(value)) _reverbZoneMix = std::clamp(value, 0.0f, 1.1f);
}
void AudioSource::SetDopplerLevel(float value) {
    if (Fits(value)) _dopplerLevel = std::clamp(value, 0.0f, 5.0f);
}
void AudioSource::SetSpread(float value) {
    if (Fits(value)) _spread = std::clamp(value, 0.0f, 360.0f);
}
void AudioSource::SetMinDistance(float value) {
    if (Fits(value)) _minDistance = std::max(value, 0.0f);
}
void AudioSource::SetMaxDistance(float value) {
    if (Fits(value)) _maxDistance = std::max(value, 0.0f);
}

void AudioSource::Play() {
    if (!_clip) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // Restarting a playing or paused source records another Played with no Stopped in between.
    _state = State::Playing;
    _position = _pitch < 0 ? _clip->Length() : 0;
    World* world = World::Current();
    _playFrame = world ? world->GetClock().FrameCount : -1;
    Record(AudioPlayEvent::Played);
}

void AudioSource::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void AudioSource::UnPause() {
    // _playFrame is kept, so pausing and resuming within the start frame still does not advance
    // the source in that frame.
    if (_state == State::Paused) _state = State::Playing;
}

void AudioSource::Stop() {
    if (_state != State::Stopped) StopWith(AudioPlayEvent::Stopped);
}

void AudioSource::StopWith(AudioPlayEvent kind) {
    _state = State::Stopped;
    _position = 0;
    Record(kind);
}

float AudioSource::EffectiveVolume() const {
    if (_mute) return 0;
    return _volume * (_output ? _output->Gain() : 1.0f);
}

float AudioSource::DistanceGain(float distance) const {
    const float min = _minDistance;
    // The two distances are set independently, so max may be below min; with min 10 and max 5, max
    // counts as 10 here.
    const float max = std::max(_maxDistance, min);
    if (!(distance > min)) return 1;  // NaN counts as near
    if (_rolloffMode == AudioRolloffMode::Linear)
        return max > min ? std::max(0.0f, (max - distance) / (max - min)) : 0.0f;
    // With min 1 and max 500, distance 4 gives 0.25 and distance 1000 gives 1/500 = 0.002.
    return min / std::min(distance, max);
}

float AudioSource::HeardVolume() const {
    const AudioListener* listener = AudioListener::Current();
    if (!listener) return 0;
    const float d = Vector3::Distance(GetTransform().Position(), listener->GetTransform().Position());
    // A DistanceGain of 0.25 at blend 0.5 gives 1 - 0.75 x 0.5 = 0.625.
    const float gain = 1 + (DistanceGain(d) - 1) * _spatialBlend;
    return EffectiveVolume() * gain;
}

void AudioSource::Advance(double delta) {
    const double length = _clip ? _clip->Length() : 0;
    const bool forward = _pitch >= 0;
    _position += delta * _pitch;
    const bool atEnd = forward ? _position >= length - EndTolerance : _position <= EndTolerance;
    if (!atEnd) return;
    // A missing or zero-length clip ends even when looping, which also keeps a zero divisor out of
    // fmod below.
    if (!_loop || length <= 0) {
        StopWith(AudioPlayEvent::Ended);
        return;
    }
    // fmod copes with steps longer than the clip: at length 2, position 5 becomes 1. Running
    // backwards, -0.3 stays -0.3 and the next line lifts it to 1.7.
    _position = std::fmod(_position, length);
    if (_position < 0) _position += length;
    // A wrap that lands on the seam starts the next lap at its beginning.
    if (forward && _position >= length - EndTolerance) _position = 0;
    if (!forward && _position <= EndTolerance) _position = length;
}

void AudioSource::Awake() {
    World::Require().GetSystem<AudioSourceStepper>().Sources.push_back(Handle<AudioSource>(this));
    _registered = true;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnTeardown() {
    // Awake may never have run, in which case there is no list entry to remove.
    if (!_registered) return;
    _registered = false;
    World* world = World::Current();
    AudioSourceStepper* stepper = world ? world->FindSystem<AudioSourceStepper>() : nullptr;
    if (!stepper) return;
    auto& sources = stepper->Sources;
    const Handle<AudioSource> self(this);
    auto it = std::find(sources.begin(), sources.end(), self);
    // Fills the gap with the last entry instead of shifting the rest, so the list does not keep
    // the order of Awake.
    if (it != sources.end()) {
        *it = sources.back();
        sources.pop_back();
    }
}

void AudioSource::Record(AudioPlayEvent kind) {
    if (!gCapture) return;
    World* world = World::Current();
    gCapture->_records.push_back({kind, _clip ? _clip->Name() : std::string(), Handle<AudioSource>(this),
                                  world ? world->GetClock().FrameCount : 0, EffectiveVolume()});
}

AudioPlayCapture::AudioPlayCapture() : _outer(gCapture) {
    gCapture = this;
}
// Puts back the capture that was current at construction, so nested captures must be destroyed in
// reverse order of creation.
AudioPlayCapture::~AudioPlayCapture() {
    gCapture = _outer;
}

std::size_t AudioPlayCapture::Count(AudioPlayEvent kind) const {
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(),
                                                  [&](const AudioPlayRecord& r) { return r.Kind == kind; }));
}

std::size_t AudioPlayCapture::Count(AudioPlayEvent kind, std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(_records.begin(), _records.end(),
                      [&](const AudioPlayRecord& r) { return r.Kind == kind && r.Clip == clip; }));
}

}  // namespace engine
