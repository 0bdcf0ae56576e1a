#pragma once
// One pooled sound: an audio source with its own volume, a fade factor and a group.
//
// Contract:
// - Output volume: whenever the instance applies its volume, the source's volume becomes
//   volume x scale x the group's Volume. An instance has no group until its first Play with one;
//   applying the volume without a group throws engine::InvalidOperationError.
// - Play(group, clip, newVolume, owner): a null group keeps the instance's current group; with no
//   group at all the call throws engine::InvalidOperationError and changes nothing. Otherwise: the
//   fades and routines of an earlier play end; the owner is kept; on a group change the instance
//   leaves the old group's set and joins the new one; the object is activated (Obj::Enable, no
//   hooks); scale = 1; a given clip goes to the source; newVolume < 0 (or NaN) takes the source's
//   current volume instead; the output volume is applied; the source starts (not paused); in a group
//   whose IsPause is set it pauses at once; a non-looping source starts the duration watch.
// - Duration watch (a routine on the instance): reads the clip's length once (0 without a clip);
//   each frame, starting inside Play, it stops the instance when its counter is above the length,
//   else adds the frame's unscaled delta (nothing while paused through Pause) and waits a frame.
// - Deactivation (Stop, or anything else): the instance leaves its group's set, its source stops,
//   its owner is forgotten, its fade tweens are killed (no completion runs) and its routines end; it
//   keeps its group for its next Play. Activation with a group joins that group's set. So a pooled
//   instance handed to a new user is never faded or stopped by its previous user's tween.
// - FadeScaleTo / FadeScaleFromTo: a float tween on scale in scaled time, default easing, each step
//   re-applying the output volume; the tween is tied to the instance (dead once it is torn down) and
//   its handle is returned for the caller's completion callback.
// - FadeOut(duration): non-looping sources only; fades the source's volume to silence over the last
//   duration seconds of the clip (unscaled, paused time not counted), without touching volume/scale.
// - Pause/Resume pause or resume the source and set or clear the paused flag.
#include <memory>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "velmora/Core/Audio/AudioGroupDataSO.h"

namespace velmora {

class AudioInstanceController : public engine::Behaviour {
public:
    void Play(const std::shared_ptr<AudioGroupDataSO>& audioGroupId,
              std::shared_ptr<const engine::AudioClip> clip, float newVolume = -1,
              engine::Handle<engine::GameObject> belongToOwner = {});
    void Pause();
    void Resume();
    // Deactivates the instance when its object is active; its pool takes it back a frame later.
    void Stop();

    void SetVolume(float newVolume);
    // Set the fade factor without re-applying the output volume.
    void SetScale(float newScale) { scale = newScale; }
    void ResetScale() { scale = 1; }
    void ForceSetScale(float newScale);
    engine::TweenHandle FadeScaleTo(float newScale, float duration);
    engine::TweenHandle FadeScaleFromTo(float fromScale, float toScale, float duration);
    void FadeOut(float duration);

    engine::Handle<engine::AudioSource> Source() const { return source; }
    engine::Handle<engine::AudioSource> GetSourceAndMakeDirty();
    bool IsDirty() const { return _isDirty; }
    const std::shared_ptr<AudioGroupDataSO>& AudioGroup() const { return audioGroupData; }
    engine::Handle<engine::GameObject> BelongToOwner() const { return _belongToOwner; }
    float Volume() const { return volume; }
    float Scale() const { return scale; }
    bool IsPausing() const { return isPausing; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyVolume();
    void EndEarlierPlay();
    void KillFades();
    engine::Routine IeDurationWatch();
    engine::Routine IeFadeOut(float duration);

    bool _isDirty = false;
    float volume = 1;
    float scale = 1;
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<AudioGroupDataSO> audioGroupData;
    bool isPausing = false;
    engine::Handle<engine::GameObject> _belongToOwner;

    std::vector<engine::TweenHandle> _fades;
    engine::RoutineHandle _durationWatch;
    engine::RoutineHandle _fadeOut;
};

}  // namespace velmora
