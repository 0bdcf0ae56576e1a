#pragma once
// The characters' search for a partner: the first character of the running level, in the level's
// order, that is not the seeker, carries the seeker's emoji, is not in a couple and lies less than
// 20 m away (straight-line 3D distance, exactly as Vector3::Distance(a, b) < 20 decides it).
//
// Rules:
// - FindPartner(seeker, level) gives the same character a walk of the level's whole list would give,
//   or nullptr. The emoji and couple states are read live at each search, so a couple made by one
//   search is seen by the next one in the same frame.
// - Cost: during the routines phase (where the characters' match routines search), the searches of a
//   frame share one uniform grid of 20 m cells on x and z, built at the first search of the phase
//   from the characters' positions then (O(characters)); a search reads only the 3 x 3 cells around
//   the seeker, so a frame in which every one of n characters searches costs O(n) instead of O(n^2).
//   Characters move in the tween and physics phases, never while the routines phase runs, so the
//   grid holds for the whole phase. It is built again when the level or its list (its storage or its
//   length) changes. A search outside the routines phase (a match routine's first step, at the
//   character's creation) walks the list.
// - Distances are compared squared, against the largest squared distance whose square root is below
//   20 (SquaredMatchLimit), so a character at 20.0 m, or a rounding away from it, pairs exactly when
//   the distance test does.
// - A character whose position is not finite never pairs (no distance to it is below 20 m) and is
//   left out of the grid. The grid keeps its storage, so a warm frame allocates nothing.
// - The grid is a system of the current World: a new World starts with none.
#include <cstdint>
#include <vector>

#include "_Game/Scripts/GamePlay/NPC/NpcLevel.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/World.h"

namespace game {

class NpcController;

class NpcPairingGrid final : public engine::WorldSystem {
public:
    static constexpr float MatchDistance = 20.0f;

    explicit NpcPairingGrid(engine::World& world) : _world(world) {}

    // The first partner for `seeker` in `level`'s order, or nullptr (see the rules above).
    static NpcController* FindPartner(const NpcController& seeker, const NpcLevel& level);

    // The largest float s with sqrt(s) < 20 (two steps below 400): sqrt is correctly rounded and
    // monotone, so Vector3::Distance(a, b) < 20 holds exactly when the squared distance is at most this.
    static constexpr float SquaredMatchLimit = 0x1.8ffffcp+8f;

    // Whether a and b lie less than MatchDistance apart, decided on the squared distance.
    static bool WithinMatchDistance(engine::Vector3 a, engine::Vector3 b) {
        return (a - b).SqrMagnitude() <= SquaredMatchLimit;
    }

private:
    struct Cell {
        std::int64_t X = 0;
        std::int64_t Z = 0;
        std::uint32_t First = 0;  // into _members, then the count until built
        std::uint32_t Count = 0;
        bool Used = false;
    };

    NpcController* Search(const NpcController& seeker, const NpcLevel& level);
    void Build(const std::vector<engine::Handle<NpcController>>& list);
    const Cell* FindCell(std::int64_t x, std::int64_t z) const;
    Cell& CellFor(std::int64_t x, std::int64_t z);

    engine::World& _world;
    // What the grid was built for.
    const NpcLevel* _level = nullptr;
    const void* _listData = nullptr;
    std::size_t _listSize = 0;
    std::int64_t _frame = -1;
    bool _built = false;

    std::vector<Cell> _cells;  // open addressing, a power of two in size
    struct Member {
        std::uint32_t Index;       // in the level's list
        engine::Vector3 Position;  // at the build, so a search reads no character out of range
    };
    std::vector<Member> _members;  // each cell's characters, by ascending list index
    struct Placed {
        std::uint32_t Cell;  // in _cells
        Member Entry;
    };
    std::vector<Placed> _placed;  // while building: each placed character, in list order
};

}  // namespace game
