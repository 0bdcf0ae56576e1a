/*
 * Brings two characters together: computes where they meet, sends both there and starts a routine
 * that watches the pair frame by frame. The watch places the emoji's couple effect once both are
 * acting, and removes it and cancels the couple when a character disappears or changes emoji.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcCouple.h"

#include <string>

#include "_Game/Scripts/GamePlay/Emoji/EmojiCoupleObjController.h"
#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "velmora/Core/Obj/Obj.h"

namespace game {

namespace {

engine::Vector3 Unit(engine::Vector3 v) {
    // Vectors no longer than UnitEpsilon give zero, which avoids dividing by a length near zero.
    const float length = v.Magnitude();
    return length > NpcCouple::UnitEpsilon ? v / length : engine::Vector3::Zero();
}

float MeetDistance(const NpcController& npc) {
    if (!npc.NpcDataSo() || !npc.CurrentEmoji())
        throw engine::InvalidOperationError("The character '" + npc.GetGameObject().Name() +
                                            "' has no kind or no emoji to meet with.");
    return npc.NpcDataSo()
        ->NpcEmojiSettingInfo()
        .GetEmojiSettingData(npc.CurrentEmoji())
        .MeetFarAwayFromCenter;
}

engine::Vector3 PositionOf(const NpcController& npc) {
    const engine::Transform* node = npc.MoveTransform();
    return node ? node->Position() : npc.GetTransform().Position();
}

}  // namespace

// Each character stops on its own side of the midpoint, at the distance its kind sets for its
// current emoji. From x = 0 and x = 4 with distances 1 and 0.5, the middle is 2 and the stops are
// 1 and 2.5. Characters on the same spot have no direction, so all three points coincide.
CoupleMeeting NpcCouple::MeetingPoints(const NpcController& npc1, const NpcController& npc2) {
    const engine::Vector3 p1 = PositionOf(npc1), p2 = PositionOf(npc2);
    const engine::Vector3 mid = (p1 + p2) / 2;
    const float d1 = MeetDistance(npc1), d2 = MeetDistance(npc2);
    return {mid, mid + Unit(p1 - mid) * d1, mid + Unit(p2 - mid) * d2};
}

void NpcCouple::MakeCouple(NpcController& npc1, NpcController& npc2, engine::Behaviour& host) {
    // Both characters must have a kind and an emoji; otherwise this throws before either has been
    // sent anywhere. Both points are computed before the first ToCouple, so they rest on the same
    // starting positions.
    const CoupleMeeting meeting = MeetingPoints(npc1, npc2);
    npc1.ToCouple(meeting.First, meeting.Middle, engine::Handle<NpcController>(&npc2), true);
    npc2.ToCouple(meeting.Second, meeting.Middle, engine::Handle<NpcController>(&npc1), false);
    // The routine is started on host, not on either character, and holds only handles to the pair.
    host.StartRoutine(
        IeCheckValidCouple(engine::Handle<NpcController>(&npc1), engine::Handle<NpcController>(&npc2)));
}

// The handles are taken by value so that the coroutine keeps its own copies across its waits.
engine::Routine NpcCouple::IeCheckValidCouple(engine::Handle<NpcController> npc1,
                                              engine::Handle<NpcController> npc2) {
    if (!npc1 || !npc2) co_return;
    // Holding the pointer keeps the emoji alive, so the identity comparison below stays
    // meaningful.
    const std::shared_ptr<EmojiDataSO> origin = npc1->CurrentEmoji();
    engine::Handle<engine::GameObject> effect;
    bool placed = false;
    co_await engine::NextFrame{};
    for (;;) {
        // Resolved afresh each frame, since either character may be destroyed during a wait.
        NpcController* a = npc1.Get();
        NpcController* b = npc2.Get();
        if (!a || !b || a->CurrentEmoji() != origin || b->CurrentEmoji() != origin) {
            if (engine::GameObject* shown = effect.Get()) velmora::Obj::DestroySingle(shown);
            // Only the characters still paired with each other (or with a partner that is gone) belong
            // to this couple.
            if (a && a->IsPairedWith(b)) a->CancelCoupleAction();
            // If a is gone this asks whether b's partner is gone too; if b has since joined
            // another character, the answer is false and the new couple is left alone.
            if (b && b->IsPairedWith(a)) b->CancelCoupleAction();
            co_return;
        }
        if (!placed && a->IsDoingCoupleAction() && b->IsDoingCoupleAction()) {
            // Set before the prefab is looked up, so an emoji without a couple effect is not
            // looked up again each frame.
            placed = true;
            if (auto prefab = origin ? origin->EmojiCoupleObjControllerPrefab() : nullptr) {
                engine::GameObject& created = engine::Instantiate(prefab);
                effect = engine::Handle<engine::GameObject>(&created);
                const engine::Vector3 mid = (PositionOf(*a) + PositionOf(*b)) / 2;
                if (auto* controller = created.GetComponent<EmojiCoupleObjController>())
                    controller->Setup(mid);
            }
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
