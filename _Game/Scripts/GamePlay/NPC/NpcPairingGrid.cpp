/*
 * Finds a seeker's partner, either by walking the level's list or through a hashed grid of cells.
 * FindPartner picks the way; Search rebuilds the grid with Build when its frame, level or list no
 * longer match, then looks up the surrounding cells with FindCell. Both ways apply the same Pairs
 * and distance tests and prefer the lowest list index, so they must be changed together.
 */
#include "_Game/Scripts/GamePlay/NPC/NpcPairingGrid.h"

#include <algorithm>
#include <cmath>

#include "_Game/Scripts/GamePlay/NPC/NpcController.h"
#include "engine/scene/RoutineScheduler.h"

namespace game {

namespace {

// With cells as wide as the match distance, two characters in range are at most one cell apart on
// each axis: x = 19 and x = 38 fall in cells 0 and 1.
constexpr double CellSize = NpcPairingGrid::MatchDistance;
// Far beyond any level; keeps cell arithmetic clear of overflow for huge coordinates (clamping keeps
// neighbours within one cell of each other, so no pair within 20 m is lost).
constexpr double CellLimit = 1e12;

// Needs a finite v, since converting NaN to an integer is undefined; callers test the position
// first. Floor puts -5 in cell -1, where truncation would put it in cell 0 together with 5.
std::int64_t CellIndex(float v) {
    return static_cast<std::int64_t>(
        std::floor(std::clamp(static_cast<double>(v) / CellSize, -CellLimit, CellLimit)));
}

// Unsigned arithmetic makes the wraparound defined, also for negative cells. The shift folds high
// bits into the low ones, which are all that the callers' mask keeps.
std::size_t Hash(std::int64_t x, std::int64_t z) {
    const auto h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                   static_cast<std::uint64_t>(z) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

bool IsFinitePosition(engine::Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool Pairs(const NpcController& seeker, const NpcController* other) {
    return other && other != &seeker && other->IsHaveEmoji() &&
           other->CurrentEmoji() == seeker.CurrentEmoji() && !other->IsInCouple();
}

}  // namespace

NpcController* NpcPairingGrid::FindPartner(const NpcController& seeker, const NpcLevel& level) {
    engine::World* world = engine::World::Current();
    if (world && world->Routines().IsResuming())
        return world->GetSystem<NpcPairingGrid>().Search(seeker, level);
    const engine::Vector3 position = seeker.GetTransform().Position();
    for (const auto& handle : level.NpcControllers()) {
        NpcController* other = handle.Get();
        if (Pairs(seeker, other) && WithinMatchDistance(other->GetTransform().Position(), position))
            return other;
    }
    return nullptr;
}

NpcController* NpcPairingGrid::Search(const NpcController& seeker, const NpcLevel& level) {
    const auto& list = level.NpcControllers();
    const std::int64_t frame = _world.GetClock().FrameCount;
    if (!_built || _frame != frame || _level != &level || _listData != list.data() ||
        _listSize != list.size()) {
        Build(list);
        _built = true;
        _frame = frame;
        _level = &level;
        _listData = list.data();
        _listSize = list.size();
    }
    const engine::Vector3 position = seeker.GetTransform().Position();
    if (!IsFinitePosition(position)) return nullptr;
    const std::int64_t cx = CellIndex(position.x), cz = CellIndex(position.z);
    // The maximum stands for no partner yet. Best carries over between cells, so the earliest in
    // the list wins, not the nearest: after a match at index 7, a cell holding 3 and 9 has only 3
    // tested.
    std::uint32_t best = UINT32_MAX;
    NpcController* partner = nullptr;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
            const Cell* cell = FindCell(cx + dx, cz + dz);
            if (!cell) continue;
            for (std::uint32_t k = 0; k < cell->Count; ++k) {
                const Member& member = _members[cell->First + k];
                if (member.Index >= best) break;  // ascending: nothing further in this cell comes earlier
                // The stored position rules out distant members without touching the character;
                // those that remain are tested again on their live state.
                if (!WithinMatchDistance(member.Position, position)) continue;
                NpcController* other = list[member.Index].Get();
                if (!Pairs(seeker, other) || !WithinMatchDistance(other->GetTransform().Position(), position))
                    continue;
                best = member.Index;
                partner = other;
                break;
            }
        }
    }
    return partner;
}

// A counting sort: count the characters per cell, turn the counts into offsets, then place the
// members. Two used cells with 2 and 3 characters start at 0 and 2.
void NpcPairingGrid::Build(const std::vector<engine::Handle<NpcController>>& list) {
    const std::size_t n = list.size();
    // At least half the slots stay free, so each probe loop meets an unused slot and ends; 20
    // characters give 64 slots. The power of two lets a mask replace the modulo.
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    _cells.assign(size, Cell{});
    _placed.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const NpcController* npc = list[i].Get();
        if (!npc) continue;
        const engine::Vector3 p = npc->GetTransform().Position();
        if (!IsFinitePosition(p)) continue;
        Cell& cell = CellFor(CellIndex(p.x), CellIndex(p.z));
        ++cell.Count;
        // Stores the index in the level's list, not in _placed, because skipped characters would
        // shift the latter and Search reads the list with it.
        _placed.push_back(
            {static_cast<std::uint32_t>(&cell - _cells.data()), {static_cast<std::uint32_t>(i), p}});
    }
    std::uint32_t next = 0;
    for (Cell& cell : _cells) {
        if (!cell.Used) continue;
        cell.First = next;
        next += cell.Count;
        // Count restarts as the write position for the last loop, which brings it back to the full
        // number.
        cell.Count = 0;
    }
    _members.resize(next);
    for (const Placed& placed : _placed) {  // in list order, so each cell's members ascend
        Cell& cell = _cells[placed.Cell];
        _members[cell.First + cell.Count++] = placed.Entry;
    }
}

NpcPairingGrid::Cell& NpcPairingGrid::CellFor(std::int64_t x, std::int64_t z) {
    const std::size_t mask = _cells.size() - 1;
    for (std::size_t at = Hash(x, z) & mask;; at = (at + 1) & mask) {
        Cell& cell = _cells[at];
        if (!cell.Used) {
            cell.Used = true;
            cell.X = x;
            cell.Z = z;
            return cell;
        }
        if (cell.X == x && cell.Z == z) return cell;
    }
}

// Slots are never freed one by one, only all together in Build, so an unused slot proves that the
// cell is absent.
const NpcPairingGrid::Cell* NpcPairingGrid::FindCell(std::int64_t x, std::int64_t z) const {
    const std::size_t mask = _cells.size() - 1;
    for (std::size_t at = Hash(x, z) & mask;; at = (at + 1) & mask) {
        const Cell& cell = _cells[at];
        if (!cell.Used) return nullptr;
        if (cell.X == x && cell.Z == z) return &cell;
    }
}

}  // namespace game
