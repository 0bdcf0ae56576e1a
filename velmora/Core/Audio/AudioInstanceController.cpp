/*
 * Runs one pooled sound from start to return. Play sets group, clip and volume and starts the
 * source; a watch routine then deactivates the object once a non-looping clip has run out, and
 * OnDisable clears what the next user must not inherit. Volume changes made through volume and
 * scale pass through ApplyVolume, whereas the fade-out routine writes to the source directly. The
 * instance reports itself to AudioManager on activation, deactivation and group change, so that
 * sounds can be found by group.
 */
#include "velmora/Core/Audio/AudioInstanceController.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Obj/Obj.h"

namespace velmora {

void AudioInstanceController::Awake() {
    source = GetComponent<engine::AudioSource>();
    if (source) volume = source->Volume();
}

void AudioInstanceController::OnEnable() {
    // An instance that has never played has no group to join; its first Play registers it.
    if (!audioGroupData) return;
    if (AudioManager* manager = AudioManager::Ins.Get()) manager->AddAudioInstance(this);
}

void AudioInstanceController::OnDisable() {
    // The manager looks up the set through this instance's group, which is kept here for the next
    // Play.
    if (AudioManager* manager = AudioManager::Ins.Get()) manager->RemoveAudioInstance(this);
    if (engine::AudioSource* s = source.Get()) s->Stop();
    _belongToOwner.Reset();
    // A fade started by the previous user must not reach whoever takes this instance next.
    KillFades();
}

void AudioInstanceController::Play(const std::shared_ptr<AudioGroupDataSO>& audioGroupId,
                                   std::shared_ptr<const engine::AudioClip> clip, float newVolume,
                                   engine::Handle<engine::GameObject> belongToOwner) {
    // Both checks come before any state changes, so a refused call leaves an earlier sound
    // running.
    if (!audioGroupId && !audioGroupData)
        throw engine::InvalidOperationError("The audio instance '" + GetGameObject().Name() +
                                            "' cannot play without a sound group.");
    if (!source)
        throw engine::InvalidOperationError("The audio instance '" + GetGameObject().Name() +
                                            "' has no audio source.");
    EndEarlierPlay();
    _belongToOwner = belongToOwner;
    if (audioGroupId && audioGroupId != audioGroupData) {
        AudioManager* manager = AudioManager::Ins.Get();
        // Leaving must come before audioGroupData is replaced, because the manager would otherwise
        // search the new group's set and leave a stale entry in the old one.
        if (manager && audioGroupData) manager->RemoveAudioInstance(this);
        audioGroupData = audioGroupId;
        if (manager) manager->AddAudioInstance(this);
    }
    // Activation may register the instance a second time through OnEnable; the manager ignores the
    // duplicate.
    Obj::Enable(&GetGameObject(), false);
    scale = 1;
    if (clip) source->SetClip(std::move(clip));
    // The negated test also catches NaN, which fails every comparison. With the default of -1 and
    // a source at 0.7, the volume becomes 0.7.
    if (!(newVolume >= 0)) newVolume = source->Volume();
    volume = newVolume;
    ApplyVolume();
    source->Play();
    isPausing = false;
    if (audioGroupData->IsPause) Pause();
    if (!source->Loop()) _durationWatch = StartRoutine(IeDurationWatch());
}

// Without this, the previous clip's watch could deactivate the instance in the middle of the new
// sound.
void AudioInstanceController::EndEarlierPlay() {
    KillFades();
    if (_durationWatch.IsRunning()) StopRoutine(_durationWatch);
    if (_fadeOut.IsRunning()) StopRoutine(_fadeOut);
    _durationWatch = {};
    _fadeOut = {};
}

void AudioInstanceController::Pause() {
    if (engine::AudioSource* s = source.Get()) s->Pause();
    isPausing = true;
}

void AudioInstanceController::Resume() {
    if (engine::AudioSource* s = source.Get()) s->UnPause();
    isPausing = false;
}

void AudioInstanceController::Stop() {
    // Obj::Disable leaves an object that is not active itself alone.
    Obj::Disable(&GetGameObject(), false);
}

void AudioInstanceController::SetVolume(float newVolume) {
    volume = newVolume;
    ApplyVolume();
}

void AudioInstanceController::ForceSetScale(float newScale) {
    scale = newScale;
    ApplyVolume();
}

engine::TweenHandle AudioInstanceController::FadeScaleFromTo(float fromScale, float toScale, float duration) {
    ForceSetScale(fromScale);
    return FadeScaleTo(toScale, duration);
}

engine::TweenHandle AudioInstanceController::FadeScaleTo(float newScale, float duration) {
    // The tween holds a handle instead of this, so a step that runs after the instance is gone
    // does nothing.
    const engine::Handle<AudioInstanceController> self = this;
    engine::TweenHandle tween = engine::Tween::To(scale, newScale, duration, [self](float value) {
        if (AudioInstanceController* instance = self.Get()) {
            instance->scale = value;
            instance->ApplyVolume();
        }
    });
    tween.SetTarget(engine::Handle<engine::Object>(this));
    // Finished tweens are dropped here, so repeated fades on a long-lived sound do not pile up
    // handles.
    std::erase_if(_fades, [](const engine::TweenHandle& t) { return !t.IsActive(); });
    _fades.push_back(tween);
    return tween;
}

void AudioInstanceController::KillFades() {
    for (const engine::TweenHandle& t : _fades) t.Kill(false);
    _fades.clear();
}

void AudioInstanceController::FadeOut(float duration) {
    engine::AudioSource* s = source.Get();
    if (!s || s->Loop()) return;
    if (_fadeOut.IsRunning()) StopRoutine(_fadeOut);
    _fadeOut = StartRoutine(IeFadeOut(duration));
}

engine::Handle<engine::AudioSource> AudioInstanceController::GetSourceAndMakeDirty() {
    _isDirty = true;
    return source;
}

// Volume 0.8, scale 0.5 and group volume 0.5 give the source 0.2.
void AudioInstanceController::ApplyVolume() {
    if (!audioGroupData)
        throw engine::InvalidOperationError("The audio instance '" + GetGameObject().Name() +
                                            "' has no sound group to take its volume from.");
    if (engine::AudioSource* s = source.Get()) s->SetVolume(volume * scale * audioGroupData->Volume);
}

engine::Routine AudioInstanceController::IeDurationWatch() {
    const engine::AudioSource* s = source.Get();
    const float length = s && s->Clip() ? s->Clip()->Length() : 0.0f;
    float counter = 0;
    while (true) {
        // The comparison is strict: a 1 second clip with frames of 0.25 reaches exactly 1.0, waits
        // one more frame, and stops once the counter is 1.25.
        if (counter > length) {
            Stop();
            co_return;
        }
        if (!isPausing) counter += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine AudioInstanceController::IeFadeOut(float duration) {
    const engine::AudioSource* s = source.Get();
    const float length = s && s->Clip() ? s->Clip()->Length() : 0.0f;
    if (duration <= 0) duration = 0.1f;
    // A fade longer than the clip is cut to the clip's length: 5 seconds on a 3 second clip
    // becomes 3, so fading begins as soon as the counter leaves zero. For a 10 second clip and a
    // fade of 2, the first loop waits until the counter passes 8.
    if (duration > length) duration = length;
    float counter = 0;
    while (!(counter > length - duration)) {
        if (!isPausing) counter += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    if (!source) co_return;
    // Read only after the wait, so the fade starts from whatever volume was applied in the
    // meantime.
    const float startVolume = source->Volume();
    counter = 0;
    while (true) {
        if (!isPausing) counter += engine::Time::UnscaledDeltaTime();
        // With no clip the duration has been cut to 0, and the guard avoids dividing by it.
        const float progress = duration > 0 ? std::min(1.0f, counter / duration) : 1.0f;
        // The source is looked up again each frame because it may have been destroyed while the
        // routine was suspended.
        engine::AudioSource* fading = source.Get();
        if (!fading) co_return;
        fading->SetVolume(startVolume * (1 - progress));
        if (counter > duration) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace velmora
