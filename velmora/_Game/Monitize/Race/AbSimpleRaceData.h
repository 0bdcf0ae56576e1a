#pragma once
// The base of a race against generated opponents, who advance towards the target on their own while
// the race is spawned; the local player's entry is the host's to advance.
//
// Contract:
// - A concrete race fills the window (as text, FeatureDateText::Write), the target, the range of the
//   opponents' times to finish (_genTime: x shortest, y longest, in seconds) and the racers; the base
//   gives none of them. The date getters read the text back (FeatureDateText::Read).
// - OnSpawn() starts the progress routine on ScheduleManager::Ins and keeps its handle; a routine of an
//   earlier OnSpawn still running is stopped first, so there is never more than one. Without a live
//   scheduler nothing starts. OnDespawn() stops the routine, unless the application is quitting
//   (App::IsQuiting()): then the routine ends with the application. Destroying the race stops it too.
// - The routine takes the racers that are not local, as listed at the start (entries added later are
//   not advanced), the target as it is then, and draws each opponent's time to finish uniformly from
//   [_genTime.x, _genTime.y] (engine::Random::Range). At once and then after every second of scaled
//   time it reads the trusted clock: elapsed = TimeNow - the previous reading, in seconds, and each
//   opponent's FCurrent = min(FCurrent + elapsed * target / time, target), in single precision. Progress
//   therefore follows the trusted clock: a pause of the scaled time delays the steps, not the progress,
//   which catches up at the next step. A clock set back (elapsed below zero) gives no progress: the
//   step only takes the new reading. An opponent whose drawn time is zero or less (or not a number)
//   finishes at the first step.
// - The routine never ends by itself. Progress runs between OnSpawn and OnDespawn and only then.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "velmora/_Game/Monitize/Race/IRace.h"
#include "velmora/_Game/Monitize/Race/RaceData.h"

namespace velmora::racingEvent {

class AbSimpleRaceData : public IRace {
public:
    AbSimpleRaceData() = default;
    ~AbSimpleRaceData() override;
    AbSimpleRaceData(const AbSimpleRaceData&) = delete;
    AbSimpleRaceData& operator=(const AbSimpleRaceData&) = delete;

    std::int32_t GetTarget() override { return _target; }
    engine::DateTime GetStartDateTime() override;
    engine::DateTime GetEndDateTime() override;
    std::vector<std::shared_ptr<RaceData>>& GetRaceDatas() override { return _raceDatas; }

    virtual void OnSpawn();
    virtual void OnDespawn();

protected:
    std::string _rawStartDateTime;
    std::string _rawEndDateTime;
    std::int32_t _target = 0;
    engine::Vector2 _genTime;
    std::vector<std::shared_ptr<RaceData>> _raceDatas;
    engine::RoutineHandle _coroutine;

private:
    void StopProgress();
    // Holds the racers and the target it was given, never the race itself, so a race that goes away
    // without OnDespawn leaves nothing dangling.
    static engine::Routine IeProgress(std::vector<std::shared_ptr<RaceData>> opponents, float target,
                                      engine::Vector2 genTime);
};

}  // namespace velmora::racingEvent
