#include "velmora/_Game/Monitize/LevelChest/ILevelChest.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/velmora/_Game/Monitize/FakeFeatures.h"
#include "velmora/Common/Locator/Locator.h"

namespace {

// Level chests are not kept in a driver slot but in the string-keyed registry.
TEST(ILevelChest, ImplementationsAreKeptInTheNamedRegistry) {
    auto chest = std::make_shared<fakes::LevelChest>();
    velmora::Locator::LevelChest::Add("chest-test", chest);
    EXPECT_EQ(velmora::Locator::LevelChest::Get("chest-test").get(), chest.get());
    velmora::Locator::LevelChest::Remove("chest-test");
}

}  // namespace
