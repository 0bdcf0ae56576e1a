/*
 * Moves generated opponents towards the target from a routine that wakes every second. OnSpawn
 * picks the opponents and starts it; StopProgress ends it. The routine shares its racer entries
 * with _raceDatas, so callers of GetRaceDatas see FCurrent change.
 */
#include "velmora/_Game/Monitize/Race/AbSimpleRaceData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/App/App.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"
#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace velmora::racingEvent {

// Calls StopProgress directly, because OnDespawn would skip the stop while the application is
// quitting.
AbSimpleRaceData::~AbSimpleRaceData() {
    StopProgress();
}

engine::DateTime AbSimpleRaceData::GetStartDateTime() {
    return FeatureDateText::Read(_rawStartDateTime);
}

engine::DateTime AbSimpleRaceData::GetEndDateTime() {
    return FeatureDateText::Read(_rawEndDateTime);
}

void AbSimpleRaceData::OnSpawn() {
    // A second spawn without a despawn would leave two routines advancing the same opponents.
    StopProgress();
    ScheduleManager* host = ScheduleManager::Ins.Get();
    if (!host || !host->IsAlive()) return;
    std::vector<std::shared_ptr<RaceData>> opponents;
    for (const auto& racer : _raceDatas)
        if (racer && !racer->IsLocal) opponents.push_back(racer);
    _coroutine = host->StartRoutine(IeProgress(std::move(opponents), static_cast<float>(_target), _genTime));
}

void AbSimpleRaceData::OnDespawn() {
    if (App::IsQuiting()) return;
    StopProgress();
}

void AbSimpleRaceData::StopProgress() {
    if (!_coroutine) return;
    if (ScheduleManager* host = ScheduleManager::Ins.Get(); host && host->IsAlive())
        host->StopRoutine(_coroutine);
    // Cleared even when the scheduler is gone, so a repeated call does nothing.
    _coroutine = {};
}

// Parameters are taken by value so that the coroutine keeps its own copies after OnSpawn returns.
engine::Routine AbSimpleRaceData::IeProgress(std::vector<std::shared_ptr<RaceData>> opponents, float target,
                                             engine::Vector2 genTime) {
    engine::DateTime last = DateTimeExtensions::TimeNow();
    std::vector<float> times;
    times.reserve(opponents.size());
    // times[i] belongs to opponents[i]; neither list changes afterwards.
    for (std::size_t i = 0; i < opponents.size(); ++i)
        times.push_back(engine::Random::Range(genTime.x, genTime.y));
    const engine::WaitForSeconds step(1.0f);
    while (true) {
        const engine::DateTime now = DateTimeExtensions::TimeNow();
        const auto elapsed = static_cast<float>((now - last).TotalSeconds());
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            RaceData& racer = *opponents[i];
            // A time of zero would make a step with no elapsed time divide 0 by 0: such a racer is done.
            if (!(times[i] > 0)) {
                racer.FCurrent = target;
            } else if (elapsed > 0) {
                // With a target of 100 and a time of 50, one second adds 2, and a step delayed to
                // 30 seconds adds 60.
                racer.FCurrent = std::min(racer.FCurrent + elapsed * target / times[i], target);
            }
        }
        // Updated even after a clock set back; otherwise progress would wait until the clock
        // passed the old reading.
        last = now;
        co_await step;
    }
}

}  // namespace velmora::racingEvent
