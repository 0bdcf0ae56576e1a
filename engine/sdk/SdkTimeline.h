#pragma once
// What the ad SDK stand-ins share: their own random draws, their clock of pending deliveries and the
// record of what they were asked and what they reported.
//
// Contract:
// - SdkRandom is a generator of the stand-in's own (splitmix64), so the game's random sequence and
//   the stand-in's never disturb each other and a seed gives the same draws on every machine.
//   Chance(rate) always draws exactly one number and holds when it is below rate (0: never, 1:
//   always), so changing a rate does not shift the draws after it.
// - SdkTimeline delivers callbacks on the engine's unscaled clock, never the wall clock: After(delay,
//   fire) runs fire in the AfterUpdate phase of the first frame whose unscaled time has reached the
//   unscaled time of the call plus delay (a delay of 0 or less: the next frame). Never inside the
//   call. Due deliveries run in order of due time, then of scheduling; one scheduled while the
//   deliveries of a frame run waits for the next frame. A failure a delivery raises is logged as an
//   exception and the other deliveries go on, as an SDK's main-thread dispatcher does. The timeline
//   belongs to a world system and removes its frame hook with it.
// - SdkRecord is one line of a stand-in's record: when (unscaled time), whether it was asked
//   (a call made by the adapter) or reported (a callback the stand-in raised), the operation or
//   callback's name, the ad-unit id ("" when none) and a detail text.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

class SdkRandom {
public:
    explicit SdkRandom(std::uint64_t seed) : _state(seed) {}

    // In [0, 1).
    double Next();
    bool Chance(double rate) { return Next() < rate; }

private:
    std::uint64_t _state;
};

struct SdkRecord {
    enum class Kind { Asked, Reported };

    double Time = 0;
    Kind Direction = Kind::Asked;
    std::string Name;
    std::string AdUnitId;
    std::string Detail;
};

class SdkTimeline {
public:
    explicit SdkTimeline(World& world);
    ~SdkTimeline();
    SdkTimeline(const SdkTimeline&) = delete;
    SdkTimeline& operator=(const SdkTimeline&) = delete;

    void After(double delay, std::function<void()> fire);
    double Now() const;
    std::size_t PendingCount() const { return _items.size(); }

private:
    struct Item {
        double Due;
        std::uint64_t Sequence;
        std::function<void()> Fire;
    };
    void Run();

    World& _world;
    int _hook;
    std::uint64_t _nextSequence = 0;
    std::vector<Item> _items;
    std::vector<Item> _due;
};

// A stand-in's record with the look-ups tests make.
class SdkLog {
public:
    void Add(const SdkTimeline& clock, SdkRecord::Kind kind, std::string name, std::string adUnitId = {},
             std::string detail = {});
    const std::vector<SdkRecord>& Records() const { return _records; }
    std::size_t Count(const std::string& name) const;
    // The latest record of that name, or nullptr.
    const SdkRecord* Last(const std::string& name) const;

private:
    std::vector<SdkRecord> _records;
};

}  // namespace engine
