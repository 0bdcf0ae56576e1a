/*
 * Tests how AbSimpleRaceData moves the opponents of a race towards the target. OnSpawn starts a
 * routine that advances them by the time passed on the trusted clock, and OnDespawn or destruction
 * stops it; the local racer is left to the host. TestRace fills the protected fields as a concrete
 * race would, and the tests step the world in fixed frames. Equal bounds for the time range make
 * the draw certain: a target of 100 in 10 seconds means 10 per second.
 */
#include "velmora/_Game/Monitize/Race/AbSimpleRaceData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "tests/velmora/_Game/Monitize/FeatureClock.h"
#include "velmora/Core/App/App.h"
#include "velmora/_Game/Monitize/FeatureDateText.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using featuretest::Local;
using velmora::racingEvent::AbSimpleRaceData;
using velmora::racingEvent::RaceData;

// A race as a concrete one fills it: a window, a target, the opponents' time range and the racers
// (the local player first, then two opponents).
class TestRace : public AbSimpleRaceData {
public:
    TestRace(std::int32_t target, float shortest, float longest) {
        _rawStartDateTime = velmora::FeatureDateText::Write(Local(2026, 4, 1));
        _rawEndDateTime = velmora::FeatureDateText::Write(Local(2026, 4, 8));
        _target = target;
        _genTime = engine::Vector2(shortest, longest);
        for (int i = 0; i < 3; ++i) {
            auto racer = std::make_shared<RaceData>();
            // The local racer must stay at index 0, because LocalRacer and Opponent find their
            // racers by position.
            racer->IsLocal = i == 0;
            racer->UserId = "racer" + std::to_string(i);
            _raceDatas.push_back(racer);
        }
    }
    RaceData& LocalRacer() { return *_raceDatas[0]; }
    RaceData& Opponent(std::size_t i) { return *_raceDatas[1 + i]; }
    bool IsRunning() const { return _coroutine.IsRunning(); }
};

class AbSimpleRaceDataTest : public featuretest::FeatureClockTest {
protected:
    // Whole seconds on the trusted clock, in frames of 0.25 s (exact in float and in ticks).
    void Seconds(double s) { world.Simulate(s, 0.25); }
};

// After 5 seconds the opponents stand at 50. After 12 the rate alone would give 120, so the value
// must be held at the target of 100.
TEST_F(AbSimpleRaceDataTest, OpponentsReachTheTargetInTheirDrawnTimeOnTheTrustedClock) {
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(100, 10, 10);
    race.OnSpawn();
    Seconds(5);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 50.0f);
    EXPECT_FLOAT_EQ(race.Opponent(1).FCurrent, 50.0f);
    EXPECT_EQ(race.Opponent(0).Current(), 50);
    Seconds(7);
    EXPECT_EQ(race.Opponent(0).FCurrent, 100.0f);
    Seconds(5);
    EXPECT_EQ(race.Opponent(0).Current(), 100);   // and stays there
    EXPECT_EQ(race.LocalRacer().FCurrent, 0.0f);  // the host's to advance
    EXPECT_EQ(race.GetTarget(), 100);
    EXPECT_EQ(race.GetStartDateTime(), Local(2026, 4, 1));
    EXPECT_EQ(race.GetEndDateTime(), Local(2026, 4, 8));
}

TEST_F(AbSimpleRaceDataTest, CurrentIsTheWholeNumberPart) {
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(10, 3, 3);
    race.OnSpawn();
    Seconds(1);
    // The rate of 10 in 3 seconds has no exact float value, hence the tolerance; 3.33 then counts
    // as 3.
    EXPECT_NEAR(race.Opponent(0).FCurrent, 10.0f / 3.0f, 1e-5f);
    EXPECT_EQ(race.Opponent(0).Current(), 3);
    // Converting a float outside the int range, or NaN, to int is undefined in C++, so Current
    // must handle these itself: it stops at the int limits and gives 0 for NaN.
    RaceData huge;
    huge.FCurrent = 1e20f;
    EXPECT_EQ(huge.Current(), 2147483647);
    huge.FCurrent = -1e20f;
    EXPECT_EQ(huge.Current(), -2147483647 - 1);
    huge.FCurrent = std::nanf("");
    EXPECT_EQ(huge.Current(), 0);
}

// Progress is kept across a despawn: 2 seconds give 20, the 5 seconds away add nothing, and 3 more
// after the new spawn bring it to 50.
TEST_F(AbSimpleRaceDataTest, ProgressRunsOnlyWhileSpawned) {
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(100, 10, 10);
    Seconds(2);
    EXPECT_EQ(race.Opponent(0).FCurrent, 0.0f);
    race.OnSpawn();
    Seconds(2);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 20.0f);
    race.OnDespawn();
    EXPECT_FALSE(race.IsRunning());
    Seconds(5);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 20.0f);
    race.OnSpawn();  // the time away is not counted
    Seconds(3);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 50.0f);
}

// One second gives 10 and four more give 50. If the first routine kept running beside the second,
// the result would be 90.
TEST_F(AbSimpleRaceDataTest, ASecondSpawnReplacesTheFirstRoutine) {
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(100, 10, 10);
    race.OnSpawn();
    Seconds(1);
    race.OnSpawn();
    Seconds(4);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 50.0f);  // not twice as fast
    EXPECT_TRUE(race.IsRunning());
}

TEST_F(AbSimpleRaceDataTest, AClockSetBackGivesNoProgressAndTheRaceGoesOnFromThere) {
    const DateTime t = Local(2026, 4, 2, 10);
    // InitClock is not called here, so moving the device clock moves the trusted time, and the
    // simulated seconds only let the routine run.
    SetDevice(t);  // the trusted clock still reads the device clock
    TestRace race(100, 10, 10);
    race.OnSpawn();
    SetDevice(t + TimeSpan::FromSeconds(3));
    Seconds(1);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 30.0f);
    // Going back an hour must neither reduce the 30 already reached nor stall the race for that
    // hour: the earlier time becomes the new base, and 2 seconds from there add 20.
    SetDevice(t - TimeSpan::FromHours(1));
    Seconds(1);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 30.0f);
    SetDevice(t - TimeSpan::FromHours(1) + TimeSpan::FromSeconds(2));
    Seconds(1);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 50.0f);
}

// A zero time must not end up as a division by zero. The first opponent is checked before any
// frame has run, so OnSpawn itself already does the first step.
TEST_F(AbSimpleRaceDataTest, ADrawOfZeroTimeFinishesAtOnce) {
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(100, 0, 0);
    race.OnSpawn();
    EXPECT_EQ(race.Opponent(0).FCurrent, 100.0f);
    Seconds(2);
    EXPECT_EQ(race.Opponent(1).FCurrent, 100.0f);
}

// The routine works with the racers present at the spawn, so a later addition to the list neither
// moves nor disturbs the others.
TEST_F(AbSimpleRaceDataTest, RacersAddedAfterTheSpawnAreNotAdvanced) {
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(100, 10, 10);
    race.OnSpawn();
    auto late = std::make_shared<RaceData>();
    race.GetRaceDatas().push_back(late);
    Seconds(3);
    EXPECT_EQ(late->FCurrent, 0.0f);
    EXPECT_FLOAT_EQ(race.Opponent(0).FCurrent, 30.0f);
}

TEST_F(AbSimpleRaceDataTest, ADespawnWhileTheApplicationQuitsLeavesTheRoutineToEndWithIt) {
    engine::LogCapture log;  // the App has no data store here
    // The App component is needed for IsQuiting to turn true when the world sends its quit; the
    // assertion below makes sure of that before the despawn is judged.
    engine::GameObject::Create("App").AddComponent<velmora::App>();
    InitClock(Local(2026, 4, 2, 10));
    TestRace race(100, 10, 10);
    race.OnSpawn();
    world.SendQuit();
    ASSERT_TRUE(velmora::App::IsQuiting());
    race.OnDespawn();
    EXPECT_TRUE(race.IsRunning());
}

TEST_F(AbSimpleRaceDataTest, ARaceThatGoesAwayStopsItsRoutine) {
    InitClock(Local(2026, 4, 2, 10));
    auto race = std::make_unique<TestRace>(100, 10, 10);
    race->OnSpawn();
    // Holding the opponent separately lets its progress be read after the race is gone. The frames
    // that follow must not reach into the destroyed race.
    std::shared_ptr<RaceData> opponent = race->GetRaceDatas()[1];
    race.reset();
    Seconds(3);
    EXPECT_EQ(opponent->FCurrent, 0.0f);
}

}  // namespace
