#pragma once
// The one concrete character: start-up, the walk along its looping path, turning, and sound fades.
//
// Rules:
// - Start (the creation step, overridable) runs Init(): the moved node becomes the character's own
//   node; its position and forward direction are remembered as the origin; then WalkAround().
// - WalkAround(): ends the previous walk routine and movement tween, fades out the character's sounds,
//   stops its face effects, stops facing a point, and starts a new walk routine (IeWalkAround), which
//   waits one frame, plays "walk", then:
//   * without a usable path (none, no spline, or shorter than one 0.35 m lap step): a straight
//     speed-based move back to the origin while facing it, then facing 3 m ahead along the first
//     heading, standing there until stopped;
//   * off its path (0.3 m or more from every sample): a Catmull-Rom approach (20 subdivisions,
//     horizontal mode, linear, at the kind's speed, never turning the node) through the midpoint
//     pushed sideways (2.5 m when more than 5 m away, else half the distance; to a random side), the
//     nearest path point and the point 2.2 m past it; then laps from that last point;
//   * on its path: laps at once from 2.2 m past its nearest point.
//   A lap is one path tween through GenerateLoopPathByT; each frame the nearest stop point (ties to
//   the earlier) is used when it is not used yet this lap, more than 1 s has passed since the last
//   stop or walk start and it lies less than 0.5 m away: the tween pauses (time scale 0) for a wait
//   drawn from [stop - 0.3, stop + 0.3] s with "stop" playing, then "walk" and the tween go on and
//   the lap is that much longer. A lap ends when its time is up; the next starts from the same
//   parameter with no stop used. A path without stop points is walked without stopping. Every new
//   movement tween first kills the character's previous one, so two never drive the node at once.
// - Facing, each LateUpdate: towards the look-at point (horizontally) when one is set, else along the
//   movement since the last frame while walking or in a couple; the rotation is blended from the
//   current one towards that look rotation by delta time x the kind's angular speed (clamped to 1).
//   A direction of length 0.00001 or less turns nothing (no snap to the world's forward).
// - FaceMainCamera(): looks at the main camera's position; without a main camera it looks at nothing
//   (no point is set, so the character does not turn).
// - Sounds: FadeInAudio fades a given instance in over 0.2 s and remembers it. FadeOutAudio fades an
//   instance owned by this character out over 0.3 s and stops it when the fade ends, only if it still
//   belongs to this character then (its pool may have handed it on). StopAudios fades out every
//   remembered instance and forgets them. PlayKindSound plays one of the kind's sounds with the
//   character as owner and fades it in; a missing sound, an incomplete one, one whose setting no pool
//   serves (a warning names it) or a missing AudioManager is silence.
// - Time is scaled: at a time scale of 0 the character, its tween and its waits stand still.
//
// Emojis, couples and reactions (the running level is reached through NpcLevel::Running()):
// - While enabled it listens, with priority 0, to GamePlayManager::EmojiHitNpcEvent. A hit with the
//   emoji it carries while in a couple is ignored; otherwise a hit less than 0.5 m away horizontally
//   (heights ignored) stops the emoji and couple routines and starts a new emoji routine.
// - Emoji routine: fades its sounds out, stops its effects and any reaction, leaves any couple,
//   stops walking and moving, takes the emoji, reads its kind's setting for it (a kind without one:
//   an error naming the character, its kind and the emoji is logged and the routine ends there, the
//   emoji taken and the walk stopped), plays the emoji's animation, shows its pop-up above the head
//   (under the running level when there is one), shows the evil extras for an evil emoji, faces the
//   main camera and shows the hit. Angry, Cry, Clown and Vomit play the kind's sound 0.1 s in. After
//   1 s it stops facing the camera and reports the emoji to the running level (TriggerEmoji); after
//   the setting's Duration (at least one more frame) it fades its sounds, removes the extras, stops
//   showing the hit and walks on with the emoji.
// - Match routine (from the start, every 0.1 s): carrying an emoji and not in a couple, it pairs with
//   the first other character of the running level carrying the same emoji asset, not in a couple
//   and less than 20 m away (3D), through the running level's MakeCouple.
// - ToCouple: faces the couple's midpoint and starts the couple routine (the previous one stopped):
//   it stops sounds, the emoji routine, the walk and any reaction, enters the couple, walks straight
//   to its meeting point, then performs (the emoji's animation, the evil extras, the boxing extra
//   for an emoji whose animation name contains "angry" in any case); the first of the pair plays the
//   couple sound 0.2 s in and reports the success after 1 s (TriggerCoupleSuccess); 5 s after its
//   arrival it drops the emoji and the couple and, after 0.5 to 1.3 s, walks on.
// - CancelCoupleAction, only while in a couple: drops the emoji and the couple, stops the move and
//   the couple routine and walks on.
// - ReactToCouple(npc1, npc2, emoji): a bystander other than the two, at most 7 m from npc1, not
//   reacting and not in a couple, reacts with an animation drawn from its own setting's list for the
//   couple's sexes, faces their midpoint and stands until its Duration has passed or npc1 has left
//   its couple, then after 0 to 2 s walks on. An empty list does nothing; a kind without a setting
//   for the emoji does not react (an error is logged) and the couple's flow goes on.
// - The extras stay until the emoji changes (IeCheckEndEvil, IeCheckEndBoxing).
#include <functional>
#include <memory>
#include <vector>

#include "_Game/Scripts/GamePlay/Level/GamePlayManager.h"
#include "_Game/Scripts/GamePlay/NPC/NPCFaceAnimController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Authoring.h"
#include "engine/scene/Routine.h"
#include "velmora/Core/Audio/AudioClipInfoSO.h"
#include "velmora/Core/Audio/AudioInstanceController.h"

namespace game {

class NpcVeskaController : public NpcController {
public:
    static constexpr float StopPointReach = 0.5f;
    static constexpr float StopInterval = 1.0f;
    static constexpr float StopSpread = 0.3f;
    static constexpr int PathSubdivisions = 20;
    static constexpr float HitReach = 0.5f;
    static constexpr float MatchDistance = 20.0f;
    static constexpr float MatchInterval = 0.1f;
    static constexpr float ReactDistance = 7.0f;

    NpcVeskaController();

    void Init();
    void WalkAround() override;
    void StopWalk();
    void ToCouple(engine::Vector3 toPosition, engine::Vector3 lookAtPosition,
                  engine::Handle<NpcController> otherNPC, bool triggerEventWhenMeet) override;
    void CancelCoupleAction() override;
    bool IsInEmoji() const { return _isInEmoji; }
    bool IsInReaction() const { return _isInReaction; }

    void OnEmojiHitNpc(EmojiHitNpcEventInfo emojiHitNpcEventInfo);
    void ReactToCouple(NpcController& npc1, NpcController& npc2,
                       const std::shared_ptr<EmojiDataSO>& emojiDataSo);
    void TryStopReact();
    void StopEmojiHandle();
    void SetEvilAnim();
    void SetBoxingAnim();
    bool IsEvilEmoji() const;
    bool IsAngryEmoji() const;

    void FadeInAudio(engine::Handle<velmora::AudioInstanceController> audioInstanceController);
    void FadeOutAudio(engine::Handle<velmora::AudioInstanceController> audioInstanceController);
    void StopAudios();
    engine::Handle<velmora::AudioInstanceController> PlayKindSound(
        const std::shared_ptr<velmora::AudioClipInfoSO>& sound);
    void FaceMainCamera();

    engine::Vector3 OriginPosition() const { return originPosition; }
    engine::Vector3 OriginForward() const { return originForward; }
    const engine::TweenHandle& MovementTween() const { return _tween; }
    bool IsLookAtPosition() const { return _isLookAtPosition; }
    engine::Vector3 LookAtPosition() const { return _lookAtPosition; }
    float LastStopTime() const { return lastStopTime; }
    const std::vector<engine::Handle<velmora::AudioInstanceController>>& AudioInstances() const {
        return _audioInstances;
    }
    NPCAnimController* AnimController() const { return _npcAnimController.Get(); }
    NpcPathController* PathController() const { return _npcPathController.Get(); }

    static void AuthoredFields(engine::FieldList<NpcVeskaController>& fields);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    virtual engine::Routine IeWalkAround();
    engine::Routine IeEmojiHandle(std::shared_ptr<EmojiDataSO> emojiDataSo);
    engine::Routine IeHandleMatch();
    engine::Routine IeCoupleHandle(engine::Vector3 toPosition, engine::Handle<NpcController> npcController,
                                   bool triggerEventWhenMeet);
    engine::Routine IeCheckEndEvil();
    engine::Routine IeCheckEndBoxing();
    engine::Routine IeHandleExitReact(float t, std::function<bool()> checker);

    engine::Handle<engine::Animator> _boxingAnimator;
    engine::Handle<engine::Animator> _evilTransformAniamtor;
    engine::Handle<engine::Animator> _evilWeaponAnimator;
    bool _isInReaction = false;
    engine::RoutineHandle _exitReactCoroutine;
    engine::Handle<NPCFaceAnimController> _faceAnimController;
    engine::RoutineHandle _evilCoroutine;
    engine::RoutineHandle _boxingCoroutine;
    std::vector<engine::Handle<velmora::AudioInstanceController>> _audioInstances;
    bool _isInEmoji = false;
    engine::Vector3 originPosition;
    engine::Vector3 originForward;

private:
    // A path that can be lapped: present, with a spline at least one lap step long.
    NpcPathController* UsablePath() const;
    void KillTween();
    void StopRoutineOf(const engine::RoutineHandle& routine);
    void SetExtraActive(const engine::Handle<engine::Animator>& extra, bool active);
    void LeaveCouple();
    engine::TweenHandle StartPathTween(engine::Transform& node,
                                       const std::vector<engine::Vector3>& waypoints);
    // The stop point nearest to position (ties to the earlier), or nullptr when there is none.
    engine::Transform* NearestStopPoint(const NpcPathController& path, engine::Vector3 position) const;

    std::vector<engine::Vector3> _approach;
    std::vector<engine::Transform*> _usedStopPoints;
    std::vector<engine::Vector3> _lap;  // the lap being walked; its room serves every lap
};

}  // namespace game
