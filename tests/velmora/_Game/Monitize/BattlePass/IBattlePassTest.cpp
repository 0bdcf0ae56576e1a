#include "velmora/_Game/Monitize/BattlePass/IBattlePass.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/velmora/_Game/Monitize/FakeFeatures.h"
#include "velmora/Common/Locator/Locator.h"

namespace {

// Battle passes are not kept in a driver slot but in the string-keyed registry.
TEST(IBattlePass, ImplementationsAreKeptInTheNamedRegistry) {
    auto pass = std::make_shared<fakes::BattlePass>();
    velmora::Locator::BattlePass::Add("season-test", pass);
    EXPECT_EQ(velmora::Locator::BattlePass::GetBP("season-test").get(), pass.get());
    velmora::Locator::BattlePass::Remove("season-test");
}

}  // namespace
