/*
 * Drives one character through coroutines that take turns owning its movement: a path walk, an
 * emoji display, a couple meeting and a reaction to a couple nearby. They share _tween,
 * _currentEmoji, the look-at point and a few state flags, so whichever activity takes over first
 * stops the routines it displaces and kills the movement tween. An emoji hit starts the display,
 * the polling match routine turns a carried emoji into a couple, and a finished or cancelled
 * activity hands back through WalkAround(). LateUpdate turns the node separately, from the look-at
 * point or from the movement that the tween produced.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcVeskaController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "_Game/Scripts/GamePlay/Emoji/EmojiWorldPopUpController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcLevel.h"
#include "_Game/Scripts/GamePlay/NPC/NpcPairingGrid.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "velmora/Core/Animation/AnimationExtension.h"
#include "velmora/Core/Audio/AudioManager.h"
#include "velmora/Core/Debug/DebugExtensions.h"
#include "velmora/Core/Extensions/MonoExtension.h"

namespace game {

namespace {
constexpr float FadeInSeconds = 0.2f;
constexpr float FadeOutSeconds = 0.3f;
constexpr float FarApproach = 5.0f;
constexpr float FarBulge = 2.5f;
// Below this horizontal length the sideways direction is not computed, because it divides by that
// length.
constexpr float SideEpsilon = 0.00001f;
constexpr float HomeLookAhead = 3.0f;
}  // namespace

NpcVeskaController::NpcVeskaController() {
    // The lowest float stands for "never stopped" until the first walk routine writes a real time.
    lastStopTime = std::numeric_limits<float>::lowest();
    // An approach has three waypoints: the bulge, the nearest path point and the point past it.
    _approach.reserve(3);
}

void NpcVeskaController::AuthoredFields(engine::FieldList<NpcVeskaController>& fields) {
    AddBaseFields(fields);
    fields.Add("_boxingAnimator", &NpcVeskaController::_boxingAnimator)
        .Add("_evilTransformAniamtor", &NpcVeskaController::_evilTransformAniamtor)
        .Add("_evilWeaponAnimator", &NpcVeskaController::_evilWeaponAnimator)
        .Add("_faceAnimController", &NpcVeskaController::_faceAnimController);
}

void NpcVeskaController::Start() {
    Init();
}

// Call this once per character. The handle of the match routine is not kept, so a second call
// would leave two of them polling.
void NpcVeskaController::Init() {
    engine::Transform& own = GetTransform();
    _moveTransform = engine::Handle<engine::Transform>(own);
    originPosition = own.Position();
    originForward = own.Forward();
    // Seeding the last position keeps the first LateUpdate from taking the distance from an
    // unrelated point as movement.
    _lastPosition = originPosition;
    WalkAround();
    StartRoutine(IeHandleMatch());
}

void NpcVeskaController::OnEnable() {
    GamePlayManager::EmojiHitNpcEvent.AddEvent(
        engine::Action<EmojiHitNpcEventInfo>::Bind<&NpcVeskaController::OnEmojiHitNpc>(this), 0);
}

void NpcVeskaController::OnDisable() {
    // The action must be bound to the same method and object as in OnEnable, or it would not match
    // the registered one.
    GamePlayManager::EmojiHitNpcEvent.RemoveEvent(
        engine::Action<EmojiHitNpcEventInfo>::Bind<&NpcVeskaController::OnEmojiHitNpc>(this));
}

// Callers pass their handles unchecked, including ones whose routine was never started or has
// already ended.
void NpcVeskaController::StopRoutineOf(const engine::RoutineHandle& routine) {
    velmora::MonoExtension::Stop(routine, engine::Handle<engine::Behaviour>(this));
}

void NpcVeskaController::KillTween() {
    _tween.Kill();
    _tween = {};
}

// Common way back to walking for the other activities. It ends only the walk, the tween, the
// sounds and the effects; the emoji, couple and reaction routines are left to the caller, and
// _currentEmoji is kept.
void NpcVeskaController::WalkAround() {
    StopWalk();
    KillTween();  // a walk that starts never shares the node with an earlier movement
    StopAudios();
    if (NPCFaceAnimController* face = _faceAnimController.Get()) face->StopParticles();
    _isLookAtPosition = false;
    // Must follow StopWalk(), which clears this flag; the new routine checks it after its first
    // frame and would quit if it were false.
    _shouldWalk = true;
    _walkCoroutine = StartRoutine(IeWalkAround());
}

// Ends the routine but not the tween, so the node keeps gliding until KillTween() runs. Callers
// that want the character to stand still need both.
void NpcVeskaController::StopWalk() {
    _shouldWalk = false;
    StopRoutineOf(_walkCoroutine);
}

NpcPathController* NpcVeskaController::UsablePath() const {
    NpcPathController* path = _npcPathController.Get();
    if (!path || !path->Spline()) return nullptr;
    return path->Length() >= NpcPathController::LapStep ? path : nullptr;
}

// Needs _npcData to be set, which IeWalkAround checks first. The old tween is killed here because
// the caller then overwrites _tween, the handle through which it could be stopped. With
// SetSpeedBased the speed argument is metres per second, so 10 m at speed 2 gives a Duration() of
// 5 s.
engine::TweenHandle NpcVeskaController::StartPathTween(engine::Transform& node,
                                                       const std::vector<engine::Vector3>& waypoints) {
    KillTween();
    return engine::Tween::Path(node, waypoints, _npcData->MoveSpeed(),
                               {PathSubdivisions, engine::PathMode::Horizontal})
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
}

engine::Transform* NpcVeskaController::NearestStopPoint(const NpcPathController& path,
                                                        engine::Vector3 position) const {
    engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& handle : path.StopPoints()) {
        engine::Transform* point = handle.Get();
        if (!point) continue;
        // The distance is three-dimensional, so a stop point on another height counts as farther
        // away.
        const float d = engine::Vector3::Distance(point->Position(), position);
        if (d < best) {
            best = d;
            nearest = point;
        }
    }
    return nearest;
}

engine::Routine NpcVeskaController::IeWalkAround() {
    // A walk replaced within the same frame is stopped here, before it has touched the animation
    // or the tween.
    co_await engine::NextFrame{};
    lastStopTime = engine::Time::GetTime();
    if (NPCAnimController* anim = _npcAnimController.Get()) anim->Walk();
    if (!_shouldWalk) co_return;
    if (!_npcData) {
        velmora::DebugExtensions::LogError("The character '" + GetGameObject().Name() +
                                           "' has no kind, so it cannot walk.");
        co_return;
    }
    engine::Transform* node = _moveTransform.Get();
    if (!node) co_return;
    NpcPathController* path = UsablePath();
    if (!path) {
        KillTween();
        _tween = engine::Tween::Move(*node, originPosition, _npcData->MoveSpeed())
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear);
        _isLookAtPosition = true;
        _lookAtPosition = originPosition;
        // The callback holds a handle instead of this, so it does nothing if the character is gone
        // when the move completes.
        engine::Handle<NpcVeskaController> self(this);
        _tween.OnComplete([self] {
            // Once the character stands on the origin, looking at the origin gives a zero
            // direction and no turn, so the target moves ahead along the first heading.
            if (NpcVeskaController* c = self.Get())
                c->_lookAtPosition = c->originPosition + c->originForward * HomeLookAhead;
        });
        // Keeps the routine alive without looking for a path again; a path that becomes usable
        // later is picked up by the next WalkAround().
        for (;;) co_await engine::NextFrame{};
    }

    const engine::Vector3 position = node->Position();
    engine::Vector3 nearest;
    float t = 0;
    // Fills nearest and t as well as giving the answer. Both branches need t, since the lap start
    // is derived from it.
    const bool onPath = path->IsOnPath(position, nearest, t);
    const engine::Vector3 toPath = nearest - position;
    const float distance = toPath.Magnitude();
    const float flat = std::sqrt(toPath.x * toPath.x + toPath.z * toPath.z);
    // Horizontal unit vector at right angles to the way to the path. For toPath (3, 0, 4), flat is
    // 5 and side is (0.8, 0, -0.6). A path point straight above or below gives zero, hence no
    // bulge.
    const engine::Vector3 side =
        flat > SideEpsilon ? engine::Vector3(toPath.z / flat, 0, -toPath.x / flat) : engine::Vector3::Zero();
    const float sign = engine::Random::Range(0, 2) == 1 ? 1.0f : -1.0f;
    // The two cases meet at 5 m, where half the distance is also 2.5, so the bulge does not jump.
    // At 3 m it is 1.5 m, at 8 m it stays 2.5 m.
    const engine::Vector3 offset = side * (distance > FarApproach ? FarBulge : distance * 0.5f) * sign;
    float lapT = 0;
    // Also writes lapT, the parameter every lap starts from. The approach ends at this same point,
    // so the first lap continues where the approach stops.
    const engine::Vector3 next = path->GetNextPointPnPathByT(t, lapT);

    if (!onPath) {
        _approach.clear();
        _approach.push_back((position + nearest) * 0.5f + offset);
        _approach.push_back(nearest);
        _approach.push_back(next);
        _tween = StartPathTween(*node, _approach);
        // Waits by time, not by tween completion, so the duration has to be read from the tween
        // just created.
        co_await engine::WaitForSeconds(_tween.Duration());
    }

    for (;;) {
        if (!_shouldWalk) co_return;
        // Path and node are fetched again for each lap, because either may have disappeared during
        // the waits; the walk then ends.
        path = UsablePath();
        node = _moveTransform.Get();
        if (!path || !node) co_return;
        _usedStopPoints.clear();
        // A stop point enters the list at most once per lap, so this room is enough for the whole
        // lap.
        _usedStopPoints.reserve(path->StopPoints().size());
        path->GenerateLoopPathByT(lapT, _lap);
        _tween = StartPathTween(*node, _lap);
        const double lapStart = engine::Time::TimeAsDouble();
        // Time budget of the lap, extended by every pause. A 12 s lap with pauses of 1.4 s and 1.6
        // s ends after 15 s. The clock is read as double to keep short differences exact when the
        // running time is long.
        double lapDuration = _tween.Duration();
        for (;;) {
            path = _npcPathController.Get();
            node = _moveTransform.Get();
            if (!path || !node) co_return;
            engine::Transform* stop = NearestStopPoint(*path, node->Position());
            // With no stop point the search looks for nullptr and finds nothing; the check of stop
            // in the condition below then prevents the dereference.
            const bool used =
                std::find(_usedStopPoints.begin(), _usedStopPoints.end(), stop) != _usedStopPoints.end();
            const float now = engine::Time::GetTime();
            if (stop && !used && now - lastStopTime > StopInterval &&
                engine::Vector3::Distance(node->Position(), stop->Position()) < StopPointReach) {
                // Records the start of the pause, not its end. A pause from 10.0 to 10.6 allows
                // the next stop after 11.0, not after 11.6.
                lastStopTime = now;
                _usedStopPoints.push_back(stop);
                const float mean = _npcData->StopDuration();
                const float wait = engine::Random::Range(mean - StopSpread, mean + StopSpread);
                // Freezing the tween instead of killing it lets the same lap continue from this
                // spot.
                _tween.SetTimeScale(0);
                if (NPCAnimController* anim = _npcAnimController.Get()) anim->Stop();
                co_await engine::WaitForSeconds(wait);
                if (NPCAnimController* anim = _npcAnimController.Get()) anim->Walk();
                lapDuration += wait;
                _tween.SetTimeScale(1);
            }
            // Tested after the stop handling, so a pause just taken is already in the budget.
            // Leaving the loop skips the frame wait, and the next lap starts in the same frame.
            if (engine::Time::TimeAsDouble() - lapStart > lapDuration) break;
            co_await engine::NextFrame{};
        }
    }
}

void NpcVeskaController::LateUpdate() {
    engine::Transform* node = _moveTransform.Get();
    if (!node) return;
    const engine::Vector3 position = node->Position();
    engine::Vector3 direction;
    bool turns = false;
    // A look-at point wins over the movement direction, so a character can move one way while
    // facing another.
    if (_isLookAtPosition) {
        engine::Vector3 toTarget = _lookAtPosition - position;
        // Dropping the height keeps the character upright when the target, such as the camera, is
        // higher or lower.
        toTarget.y = 0;
        direction = toTarget.Normalized();
        turns = true;
    } else if ((_shouldWalk || _isInCouple) &&
               engine::Vector3::Distance(position, _lastPosition) > engine::Mathf::Epsilon) {
        direction = (position - _lastPosition).Normalized();
        turns = true;
    }
    if (turns && direction != engine::Vector3::Zero()) {
        // Without a kind the factor becomes 0 and the rotation stays as it is. With a frame of
        // 0.02 s and a speed of 5 the factor is 0.1, a tenth of the remaining turn.
        const float angular = _npcData ? _npcData->AngularSpeed() : 0.0f;
        const float factor = engine::Mathf::Clamp01(engine::Time::DeltaTime() * angular);
        node->SetRotation(
            engine::Quaternion::Lerp(node->Rotation(), engine::Quaternion::LookRotation(direction), factor));
    }
    // Updated even when nothing turned, so that the next difference spans one frame and not the
    // whole time spent facing a point.
    _lastPosition = position;
}

// Takes the camera's position once; a camera that moves later is not followed until the next call.
void NpcVeskaController::FaceMainCamera() {
    engine::Camera* main = engine::Camera::Main();
    _isLookAtPosition = main != nullptr;
    if (main) _lookAtPosition = main->GetTransform().Position();
}

void NpcVeskaController::FadeInAudio(
    engine::Handle<velmora::AudioInstanceController> audioInstanceController) {
    velmora::AudioInstanceController* instance = audioInstanceController.Get();
    if (!instance) return;
    instance->FadeScaleFromTo(0, 1, FadeInSeconds);
    _audioInstances.push_back(audioInstanceController);
}

void NpcVeskaController::FadeOutAudio(
    engine::Handle<velmora::AudioInstanceController> audioInstanceController) {
    velmora::AudioInstanceController* instance = audioInstanceController.Get();
    engine::GameObject* self = &GetGameObject();
    if (!instance || instance->BelongToOwner().Get() != self) return;
    // The callback uses handles only and never this, so it can still run after the character is
    // gone.
    engine::Handle<engine::GameObject> owner(self);
    instance->FadeScaleTo(0, FadeOutSeconds).OnComplete([audioInstanceController, owner] {
        velmora::AudioInstanceController* still = audioInstanceController.Get();
        // The pool may have handed the instance to another sound while it faded.
        if (still && owner && still->BelongToOwner().Get() == owner.Get()) still->Stop();
    });
}

// The list is emptied while the fades still run, since each fade carries its own handle. A second
// call therefore does not restart them.
void NpcVeskaController::StopAudios() {
    for (const auto& instance : _audioInstances) FadeOutAudio(instance);
    _audioInstances.clear();
}

// Callers may ignore the result: a playing instance is already remembered, so the next
// StopAudios() fades it out.
engine::Handle<velmora::AudioInstanceController> NpcVeskaController::PlayKindSound(
    const std::shared_ptr<velmora::AudioClipInfoSO>& sound) {
    velmora::AudioManager* manager = velmora::AudioManager::Ins.Get();
    if (!sound || !manager) return {};
    if (!sound->Settings || !sound->GroupDataSo) {
        velmora::DebugExtensions::LogWarming("The sound '" + sound->Name() +
                                             "' has no setting or group; it stays silent.");
        return {};
    }
    engine::Handle<velmora::AudioInstanceController> instance;
    try {
        instance = manager->PlayAudio(sound, engine::Handle<engine::GameObject>(&GetGameObject()));
    } catch (const engine::ArgumentError& e) {
        // A setting that no pool of the scene serves: an authoring slip that must not stop the character.
        velmora::DebugExtensions::LogWarming("The sound '" + sound->Name() +
                                             "' cannot play, so it stays silent: " + e.what());
        return {};
    }
    FadeInAudio(instance);
    return instance;
}

// ---- Emojis, couples and reactions ----

namespace {

using SoundOf = std::shared_ptr<velmora::AudioClipInfoSO> NpcDataSO::*;

// The sound a hit character plays 0.1 s after the hit; none for the other emojis.
SoundOf EmojiSound(const EmojiDataSO& emoji) {
    // Returns a pointer to a member, so the choice needs no kind. The caller applies it to
    // *_npcData and must know that this is set.
    switch (emoji.Type()) {
        case EmojiType::Angry:
            return &NpcDataSO::AngrySound;
        case EmojiType::Cry:
            return &NpcDataSO::CrySound;
        case EmojiType::Clown:
            return &NpcDataSO::LaughterSound;
        case EmojiType::Vomit:
            return &NpcDataSO::VimitSound;
        default:
            return nullptr;
    }
}

// The sound the first of a couple plays 0.2 s after it arrives.
SoundOf CoupleSound(const EmojiDataSO& emoji) {
    // Differs from the single-hit table: Happy, Evil and Cool have a sound only here, and Cry uses
    // the big variant.
    switch (emoji.Type()) {
        case EmojiType::Happy:
            return &NpcDataSO::KissSound;
        case EmojiType::Angry:
            return &NpcDataSO::FightSound;
        case EmojiType::Evil:
            return &NpcDataSO::BgEvilSound;
        case EmojiType::Cool:
            return &NpcDataSO::BgHiphopSound;
        case EmojiType::Cry:
            return &NpcDataSO::CrySoundBig;
        case EmojiType::Vomit:
            return &NpcDataSO::VimitSound;
        case EmojiType::Clown:
            return &NpcDataSO::LaughterSound;
        default:
            return nullptr;
    }
}

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII text.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void NpcVeskaController::SetExtraActive(const engine::Handle<engine::Animator>& extra, bool active) {
    if (engine::Animator* animator = extra.Get()) animator->GetGameObject().SetActive(active);
}

// Clears only this character's side, including the look-at point; the partner is not told. The
// emoji, the tween and the routines are left to the caller. It may also be called outside a
// couple.
void NpcVeskaController::LeaveCouple() {
    _isLookAtPosition = false;
    _isInCouple = false;
    _isDoingCoupleAction = false;
    _couplePartner = {};
    if (NPCAnimController* anim = _npcAnimController.Get()) anim->SetCouple(false);
}

void NpcVeskaController::OnEmojiHitNpc(EmojiHitNpcEventInfo emojiHitNpcEventInfo) {
    if (emojiHitNpcEventInfo.EmojiType == _currentEmoji && _isInCouple) return;
    const engine::Vector3 position = GetTransform().Position();
    const float dx = emojiHitNpcEventInfo.Position.x - position.x;
    const float dz = emojiHitNpcEventInfo.Position.z - position.z;
    // Written as a negated "less than" so that a NaN distance counts as a miss.
    if (!(std::sqrt(dx * dx + dz * dz) < HitReach)) return;
    // IeEmojiHandle does not stop an earlier emoji routine, so without this line two displays
    // would run at once.
    StopRoutineOf(_emojiCoroutine);
    StopRoutineOf(_coupleCoroutine);
    _emojiCoroutine = StartRoutine(IeEmojiHandle(emojiHitNpcEventInfo.EmojiType));
}

engine::Routine NpcVeskaController::IeEmojiHandle(std::shared_ptr<EmojiDataSO> emojiDataSo) {
    StopAudios();
    TryStopReact();  // also stops the face's particles
    LeaveCouple();
    StopWalk();
    StopRoutineOf(_coupleCoroutine);
    // Has to be set before SetEvilAnim(), whose end check remembers the emoji it finds here.
    _currentEmoji = emojiDataSo;
    KillTween();
    if (!emojiDataSo) co_return;
    float duration = 0;
    try {
        // Sends a missing kind through the same error path as a missing setting. Past this block
        // _npcData is known to be set, which the sound code below relies on.
        if (!_npcData) throw engine::InvalidOperationError("The character has no kind.");
        duration = _npcData->NpcEmojiSettingInfo().GetEmojiSettingData(emojiDataSo).Duration;
    } catch (const engine::InvalidOperationError& e) {
        velmora::DebugExtensions::LogError("The character '" + GetGameObject().Name() + "' of kind '" +
                                           (_npcData ? _npcData->Name() : std::string("none")) +
                                           "' cannot show the emoji '" + emojiDataSo->Name() +
                                           "': " + e.what());
        co_return;
    }
    if (NPCAnimController* anim = _npcAnimController.Get())
        anim->SetAnimName(emojiDataSo->EmojiAnimationName());
    if (auto popUp = emojiDataSo->EmojiWorldPopUpControllerPrefab()) {
        GamePlayManager* level = GamePlayManager::Ins.Get();
        engine::GameObject& shown = engine::Instantiate(popUp, level ? &level->GetGameObject() : nullptr);
        const engine::Transform* top = _topHolder.Get();
        if (auto* controller = shown.GetComponent<EmojiWorldPopUpController>())
            controller->Setup(top ? top->Position() : GetTransform().Position());
    }
    if (emojiDataSo->IsEvilAction()) SetEvilAnim();
    // Comes after LeaveCouple(), which would clear the look-at point again.
    FaceMainCamera();
    _isInEmoji = true;

    // Both branches take 1 s in total (0.1 + 0.9 or 1.0), so the emoji is reported at the same
    // moment with or without a sound.
    if (const SoundOf sound = EmojiSound(*emojiDataSo)) {
        co_await engine::WaitForSeconds(0.1f);
        PlayKindSound((*_npcData).*sound);
        co_await engine::WaitForSeconds(0.9f);
    } else {
        co_await engine::WaitForSeconds(1.0f);
    }
    _isLookAtPosition = false;
    NpcLevel::Running().TriggerEmoji(*this, _currentEmoji);
    // Duration covers the whole display, including the second already spent: a setting of 3 leaves
    // 2 s here.
    co_await engine::WaitForSeconds(duration - 1.0f);
    StopAudios();
    // The character keeps carrying the emoji, so the end checks, which wait for it to change,
    // would not finish now. They are stopped and the extras are hidden directly.
    StopRoutineOf(_evilCoroutine);
    StopRoutineOf(_boxingCoroutine);
    _isInEmoji = false;
    SetExtraActive(_evilTransformAniamtor, false);
    SetExtraActive(_evilWeaponAnimator, false);
    SetExtraActive(_boxingAnimator, false);
    WalkAround();
}

void NpcVeskaController::StopEmojiHandle() {
    StopRoutineOf(_emojiCoroutine);
}

// The grid has its own copy of the distance; this breaks the build if only one of them is changed.
static_assert(NpcPairingGrid::MatchDistance == NpcVeskaController::MatchDistance);

engine::Routine NpcVeskaController::IeHandleMatch() {
    for (;;) {
        if (IsHaveEmoji() && !_isInCouple) {
            // The level is looked up again on each pass, so no reference to it is held across the
            // wait.
            NpcLevel& level = NpcLevel::Running();
            if (NpcController* other = NpcPairingGrid::FindPartner(*this, level))
                level.MakeCouple(*this, *other);
        }
        co_await engine::WaitForSeconds(MatchInterval);
    }
}

// The look-at point stays set through the approach and the performance, so the character keeps
// facing it even when its route leads elsewhere. LeaveCouple() clears it.
void NpcVeskaController::ToCouple(engine::Vector3 toPosition, engine::Vector3 lookAtPosition,
                                  engine::Handle<NpcController> otherNPC, bool triggerEventWhenMeet) {
    _isLookAtPosition = true;
    _lookAtPosition = lookAtPosition;
    StopRoutineOf(_coupleCoroutine);
    _coupleCoroutine = StartRoutine(IeCoupleHandle(toPosition, otherNPC, triggerEventWhenMeet));
}

engine::Routine NpcVeskaController::IeCoupleHandle(engine::Vector3 toPosition,
                                                   engine::Handle<NpcController> npcController,
                                                   bool triggerEventWhenMeet) {
    StopAudios();
    StopRoutineOf(_emojiCoroutine);
    _shouldWalk = false;
    StopRoutineOf(_walkCoroutine);
    TryStopReact();
    _isInCouple = true;
    _couplePartner = npcController;
    NPCAnimController* anim = _npcAnimController.Get();
    if (anim) {
        anim->SetCouple(true);
        anim->Walk();
    }
    KillTween();
    engine::Transform* node = _moveTransform.Get();
    // Without a node or a kind there is no approach, and the character performs where it stands.
    if (node && _npcData) {
        _tween = engine::Tween::Move(*node, toPosition, _npcData->MoveSpeed())
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(_tween.Duration());
    }

    _isDoingCoupleAction = true;
    // This shared copy keeps the emoji asset alive across the waits, even if _currentEmoji is
    // replaced.
    const std::shared_ptr<EmojiDataSO> emoji = _currentEmoji;
    if (emoji) {
        // The animation controller is fetched again after every wait, since it may have been
        // destroyed meanwhile.
        if ((anim = _npcAnimController.Get())) anim->SetAnimName(emoji->EmojiAnimationName());
        if (emoji->IsEvilAction()) SetEvilAnim();
        if (IsAngryEmoji()) SetBoxingAnim();
    }
    // Folding the kind check into the choice means a non-null sound also guarantees _npcData
    // below.
    const SoundOf sound = emoji && _npcData ? CoupleSound(*emoji) : nullptr;
    // Either branch lasts 1 s, so both partners stay in step whether or not they play the sound;
    // with the 4 s below the performance takes 5 s.
    if (triggerEventWhenMeet && sound) {
        co_await engine::WaitForSeconds(0.2f);
        PlayKindSound((*_npcData).*sound);
        co_await engine::WaitForSeconds(0.8f);
    } else {
        co_await engine::WaitForSeconds(1.0f);
    }
    if (triggerEventWhenMeet)
        if (NpcController* other = npcController.Get())
            NpcLevel::Running().TriggerCoupleSuccess(*this, *other, _currentEmoji);
    co_await engine::WaitForSeconds(4.0f);

    // Clearing the emoji is also what makes the evil and boxing end checks hide their extras.
    _currentEmoji = nullptr;
    LeaveCouple();
    if ((anim = _npcAnimController.Get())) anim->Stop();
    if (NPCFaceAnimController* face = _faceAnimController.Get()) face->StopParticles();
    StopAudios();
    // Each partner draws its own pause, so the two usually set off at different moments.
    co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 1.3f));
    WalkAround();
}

// Unlike the normal end there is no pause, and the sounds and face effects are ended by
// WalkAround().
void NpcVeskaController::CancelCoupleAction() {
    if (!_isInCouple) return;
    _currentEmoji = nullptr;
    LeaveCouple();
    if (NPCAnimController* anim = _npcAnimController.Get()) anim->Stop();
    KillTween();
    StopRoutineOf(_coupleCoroutine);
    WalkAround();
}

void NpcVeskaController::SetEvilAnim() {
    for (const auto* extra : {&_evilTransformAniamtor, &_evilWeaponAnimator}) {
        engine::Animator* animator = extra->Get();
        if (!animator) continue;
        // The object is activated before its trigger is set, so that the trigger reaches a running
        // animator.
        animator->GetGameObject().SetActive(true);
        velmora::AnimationExtension::ForceSetTrigger(*animator, "trigger");
        // False during a single emoji, because IeEmojiHandle has left the couple by then, and true
        // when called from IeCoupleHandle.
        animator->SetBool("couple", _isInCouple);
    }
    _evilCoroutine = StartRoutine(IeCheckEndEvil());
}

void NpcVeskaController::SetBoxingAnim() {
    SetExtraActive(_boxingAnimator, true);
    _boxingCoroutine = StartRoutine(IeCheckEndBoxing());
}

engine::Routine NpcVeskaController::IeCheckEndEvil() {
    const std::shared_ptr<EmojiDataSO> shown = _currentEmoji;
    // Compares the pointers, so a different asset and a cleared emoji both end the wait.
    engine::WaitUntil changed([this, shown] { return _currentEmoji != shown; });
    co_await changed;
    SetExtraActive(_evilTransformAniamtor, false);
    SetExtraActive(_evilWeaponAnimator, false);
}

engine::Routine NpcVeskaController::IeCheckEndBoxing() {
    const std::shared_ptr<EmojiDataSO> shown = _currentEmoji;
    engine::WaitUntil changed([this, shown] { return _currentEmoji != shown; });
    co_await changed;
    SetExtraActive(_boxingAnimator, false);
}

bool NpcVeskaController::IsEvilEmoji() const {
    return _currentEmoji && _currentEmoji->IsEvilAction();
}

bool NpcVeskaController::IsAngryEmoji() const {
    // Goes by the animation name, not the emoji type: "Angry_Idle" matches, and renaming the
    // animation can switch the boxing extra off.
    return _currentEmoji && Lower(_currentEmoji->EmojiAnimationName()).find("angry") != std::string::npos;
}

void NpcVeskaController::ReactToCouple(NpcController& npc1, NpcController& npc2,
                                       const std::shared_ptr<EmojiDataSO>& emojiDataSo) {
    if (&npc1 == this || &npc2 == this || !emojiDataSo || _isInReaction || _isInCouple) return;
    if (engine::Vector3::Distance(GetTransform().Position(), npc1.GetTransform().Position()) > ReactDistance)
        return;
    if (!_npcData || !npc1.NpcDataSo() || !npc2.NpcDataSo()) return;
    const NpcEmojiSettingData* setting = nullptr;
    // The setting is looked up before any state changes, so a bystander that cannot react simply
    // carries on.
    try {
        setting = &_npcData->NpcEmojiSettingInfo().GetEmojiSettingData(emojiDataSo);
    } catch (const engine::InvalidOperationError& e) {
        // A bystander that cannot react must not break the couple's success or its target.
        velmora::DebugExtensions::LogError("The character '" + GetGameObject().Name() + "' of kind '" +
                                           _npcData->Name() + "' cannot react to the emoji '" +
                                           emojiDataSo->Name() + "': " + e.what());
        return;
    }
    const bool male1 = npc1.NpcDataSo()->IsMale, male2 = npc2.NpcDataSo()->IsMale;
    const std::vector<std::string>& list = male1 && male2     ? setting->AnimReactToMaleMaleCouple
                                           : !male1 && !male2 ? setting->AnimReactToFemaleFemaleCouple
                                                              : setting->AmimReactToFemaleMaleCouple;
    if (list.empty()) return;
    _isLookAtPosition = true;
    _lookAtPosition = (npc1.GetTransform().Position() + npc2.GetTransform().Position()) / 2;
    const std::string name = velmora::MonoExtension::PickRandom(list);
    KillTween();
    if (NPCAnimController* anim = _npcAnimController.Get()) {
        anim->Stop();
        anim->SetAnimName(name);
    }
    _shouldWalk = false;
    StopRoutineOf(_walkCoroutine);
    StopRoutineOf(_emojiCoroutine);
    // npc1 must already be in its couple, or the reaction ends at its first check. The handle
    // covers an npc1 that is destroyed meanwhile: the check then gives false as well.
    engine::Handle<NpcController> first(&npc1);
    _exitReactCoroutine = StartRoutine(IeHandleExitReact(setting->Duration, [first] {
        const NpcController* npc = first.Get();
        return npc && npc->IsInCouple();
    }));
}

engine::Routine NpcVeskaController::IeHandleExitReact(float t, std::function<bool()> checker) {
    _isInReaction = true;
    const double start = engine::Time::TimeAsDouble();
    for (;;) {
        if (engine::Time::TimeAsDouble() - start > t || !checker()) {
            _isInReaction = false;
            if (NPCAnimController* anim = _npcAnimController.Get()) anim->Stop();
            if (NPCFaceAnimController* face = _faceAnimController.Get()) face->StopParticles();
            // The routine is still the one in _exitReactCoroutine during this pause, so
            // TryStopReact() can cancel the pending walk.
            co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 2.0f));
            WalkAround();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Valid without a running reaction, as the emoji and couple routines call it unconditionally. It
// does not resume walking; the caller decides what comes next.
void NpcVeskaController::TryStopReact() {
    _isInReaction = false;
    if (NPCFaceAnimController* face = _faceAnimController.Get()) face->StopParticles();
    StopRoutineOf(_exitReactCoroutine);
}

}  // namespace game
