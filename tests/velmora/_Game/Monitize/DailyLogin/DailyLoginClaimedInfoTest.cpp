/*
 * Pins the JSON text of claimed-day records and checks that a list of them reads back with the
 * same values.
 */
#include "velmora/_Game/Monitize/DailyLogin/DailyLoginClaimedInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/Json.h"

using velmora::dailylogin::DailyLoginClaimedInfo;

namespace {

TEST(DailyLoginClaimedInfo, ClaimsRoundTripThroughJson) {
    const std::vector<DailyLoginClaimedInfo> claims = {
        {engine::DateTime(2024, 3, 1, 9, 30, 0, engine::DateTimeKind::Utc), 1},
        {engine::DateTime(2024, 3, 2, 23, 59, 59, engine::DateTimeKind::Utc), 2},
    };
    const std::string text = engine::Json::ToText(claims);
    // Both the key order and the Z suffix of a UTC time are part of the expected text, so renaming
    // or reordering fields breaks this.
    EXPECT_EQ(text, R"([{"ClaimedDateTime":"2024-03-01T09:30:00Z","Day":1},)"
                    R"({"ClaimedDateTime":"2024-03-02T23:59:59Z","Day":2}])");
    const auto back = engine::Json::FromText<std::vector<DailyLoginClaimedInfo>>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].ClaimedDateTime, claims[1].ClaimedDateTime);
    EXPECT_EQ(back[1].Day, 2);
}

}  // namespace
