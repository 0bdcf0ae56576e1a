#include "engine/sdk/SdkTimeline.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

double SdkRandom::Next() {
    _state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits as a fraction: exactly representable, below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

SdkTimeline::SdkTimeline(World& world)
    : _world(world), _hook(world.AddFrameHook(FramePhase::AfterUpdate, [this] { Run(); })) {}

SdkTimeline::~SdkTimeline() {
    _world.RemoveFrameHook(_hook);
}

double SdkTimeline::Now() const {
    return _world.GetClock().UnscaledTime;
}

void SdkTimeline::After(double delay, std::function<void()> fire) {
    // Never inside the call: even a delivery due now waits for the next run of the hook.
    _items.push_back({Now() + (delay > 0 ? delay : 0), _nextSequence++, std::move(fire)});
}

void SdkTimeline::Run() {
    if (_items.empty()) return;
    const double now = Now();
    // The due items leave the list first, so those scheduled while they run wait for the next frame.
    _due.clear();
    auto keep =
        std::partition(_items.begin(), _items.end(), [now](const Item& item) { return !(item.Due <= now); });
    std::move(keep, _items.end(), std::back_inserter(_due));
    _items.erase(keep, _items.end());
    // Due time, then scheduling order: every key is distinct, so a plain sort is deterministic and
    // needs no buffer.
    std::sort(_due.begin(), _due.end(), [](const Item& a, const Item& b) {
        return a.Due != b.Due ? a.Due < b.Due : a.Sequence < b.Sequence;
    });
    std::vector<Item> running;
    running.swap(_due);
    for (Item& item : running) {
        try {
            item.Fire();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    running.clear();
    if (_due.empty()) _due.swap(running);  // keep the buffer for the next frame
}

void SdkLog::Add(const SdkTimeline& clock, SdkRecord::Kind kind, std::string name, std::string adUnitId,
                 std::string detail) {
    _records.push_back({clock.Now(), kind, std::move(name), std::move(adUnitId), std::move(detail)});
}

std::size_t SdkLog::Count(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(_records.begin(), _records.end(), [&](const SdkRecord& r) { return r.Name == name; }));
}

const SdkRecord* SdkLog::Last(const std::string& name) const {
    for (auto it = _records.rbegin(); it != _records.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

}  // namespace engine
