#pragma once
// Two characters carrying one emoji made into a couple, and the watch that keeps the couple honest.
// The running level makes and watches its couples with these (see NpcLevel.h).
//
// Rules:
// - MeetingPoints(npc1, npc2): mid = the midpoint of the two characters' positions (all three axes);
//   each one's meeting point lies on the line from mid towards it, at its own kind's
//   MeetFarAwayFromCenter for its own current emoji (unit(v) is v / |v| when |v| > 0.00001, else zero,
//   so two characters at one place both meet at mid). A kind without a setting for its character's
//   emoji throws engine::InvalidOperationError (NpcDataSO.h); a character without an emoji or kind
//   throws it as well.
// - MakeCouple(npc1, npc2, host): the meeting points; ToCouple on npc1 (its point, looking at mid,
//   partner npc2, reporting the success) and then on npc2 (its point, mid, npc1, not reporting); then
//   the watch starts on host. The points are taken before either character changes.
// - IeCheckValidCouple(npc1, npc2), the watch: notes npc1's emoji, waits a frame, then each frame:
//   when either character's emoji differs from it (a character that is gone counts as changed), it
//   removes the couple effect if it stands and cancels npc1 and then npc2 and ends; otherwise, once
//   both perform the couple action and no effect stands yet, it creates the emoji's couple effect at
//   the scene root and sets it up at the midpoint of their positions then. A character is cancelled
//   only while it is still paired with the other one of this couple, so the watch of an older couple
//   never breaks a newer couple that one of them has joined since.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

class NpcController;

struct CoupleMeeting {
    engine::Vector3 Middle;
    engine::Vector3 First;
    engine::Vector3 Second;
};

class NpcCouple {
public:
    NpcCouple() = delete;

    static constexpr float UnitEpsilon = 0.00001f;

    static CoupleMeeting MeetingPoints(const NpcController& npc1, const NpcController& npc2);
    static void MakeCouple(NpcController& npc1, NpcController& npc2, engine::Behaviour& host);
    static engine::Routine IeCheckValidCouple(engine::Handle<NpcController> npc1,
                                              engine::Handle<NpcController> npc2);
};

}  // namespace game
