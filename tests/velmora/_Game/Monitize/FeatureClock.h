#pragma once
// A test world for the live-operations features: the scheduler, a fixed zone (Asia/Ho_Chi_Minh, UTC+7
// all year) and the device clock under the test's hand. Until InitClock the trusted clock reads the
// device clock (SetDevice); after it, the trusted clock runs from the given time by the stepped real
// time only.
#include <gtest/gtest.h>

#include "engine/text/DateTime.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestWorld.h"
#include "velmora/Common/Schedule/ScheduleManager.h"
#include "velmora/Core/DateTime/DateTimeExtensions.h"

namespace featuretest {

inline engine::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return engine::DateTime(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
}

class FeatureClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        _zone.Use("Asia/Ho_Chi_Minh");
        engine::WallClock::SetUtcNow([this] { return _deviceUtc; });
        ScheduleManager::CreateAtStartup();
    }
    void TearDown() override { engine::WallClock::Reset(); }

    // Sets the device clock (what the trusted clock reads before InitClock) to a local time.
    void SetDevice(engine::DateTime local) { _deviceUtc = local.ToUniversalTime(); }
    void InitClock(engine::DateTime local) { velmora::DateTimeExtensions::Init(local); }
    static engine::DateTime Now() { return velmora::DateTimeExtensions::TimeNow(); }

    testsupport::TestWorld world;

private:
    testsupport::ScopedTimeZone _zone;
    engine::DateTime _deviceUtc = engine::DateTime(2026, 3, 10, 5, 0, 0, engine::DateTimeKind::Utc);
};

}  // namespace featuretest
