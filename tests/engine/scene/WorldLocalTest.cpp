/*
 * Checks statics that keep a separate state for each World: a plain value, a vector, an object
 * handle and an event. The tests open a World in a block, change the statics, let it end, then
 * open another and expect the starting state back. Between Worlds a read gives the initial value,
 * while a write throws.
 */
#include "engine/scene/WorldLocal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// These statics are shared by the tests below, so one test is kept apart from another just by its
// Worlds ending.
struct Services {
    static inline WorldLocal<int> Count{7};
    static inline WorldLocal<std::vector<std::string>> Names;
    static inline WorldHandle<GameObject> Main;
    static inline WorldEvent<int> Changed;
};

TEST(WorldLocalTest, EachWorldStartsFromTheInitialValue) {
    EXPECT_EQ(Services::Count.Value(), 7);  // no World: the initial value
    {
        testsupport::TestWorld world;
        // Peek shows whether this World has a value of its own yet; it has none before the first
        // write.
        EXPECT_EQ(Services::Count.Peek(), nullptr);
        Services::Count = 12;
        Services::Names->push_back("a");
        EXPECT_EQ(static_cast<int>(Services::Count), 12);
        EXPECT_EQ(Services::Names.Value().size(), 1u);
    }
    EXPECT_EQ(Services::Count.Value(), 7);
    testsupport::TestWorld next;
    EXPECT_EQ(Services::Count.Value(), 7);
    EXPECT_TRUE(Services::Names.Value().empty());
}

TEST(WorldLocalTest, AWriteWithoutAWorldIsRefused) {
    EXPECT_THROW(Services::Count = 3, std::logic_error);
    EXPECT_EQ(Services::Count.Value(), 7);
}

TEST(WorldLocalTest, AHandleSetInOneWorldIsUnsetInTheNext) {
    {
        testsupport::TestWorld world;
        Services::Main = &GameObject::Create("main");
        ASSERT_TRUE(Services::Main);
        EXPECT_EQ(Services::Main->Name(), "main");
        EXPECT_TRUE(Services::Main == Services::Main.Get());
    }
    EXPECT_EQ(Services::Main.Get(), nullptr);
    testsupport::TestWorld next;
    EXPECT_FALSE(Services::Main);
    EXPECT_FALSE(Services::Main.AsHandle().IsSet());
    EXPECT_THROW(*Services::Main, MissingReferenceError);
}

TEST(WorldLocalTest, AHandlerAddedInOneWorldIsNotHeardInTheNext) {
    std::vector<int> heard;
    {
        testsupport::TestWorld world;
        Services::Changed.Add([&heard](int v) { heard.push_back(v); });
        Services::Changed.Invoke(1);
        EXPECT_EQ(Services::Changed.Count(), 1u);
    }
    Services::Changed.Invoke(2);  // no World: nobody hears it
    testsupport::TestWorld next;
    EXPECT_EQ(Services::Changed.Count(), 0u);
    Services::Changed.Invoke(3);
    EXPECT_EQ(heard, std::vector<int>{1});
}

// A value whose destructor writes another WorldLocal while its World ends.
struct Noisy {
    Noisy() = default;
    Noisy(const Noisy&) = default;
    ~Noisy() {
        // Without a World the write would throw, and an exception leaving a destructor ends the
        // program, so copies that die outside a World skip it.
        if (World::Current()) Services::Count = 99;
    }
};

TEST(WorldLocalTest, WritesWhileTheWorldEndsNeverReviveAValue) {
    static WorldLocal<Noisy> noisy;
    {
        testsupport::TestWorld world;
        // Gives this World its own Noisy, whose destructor then runs during the World's end.
        noisy.Ref();
        Services::Count = 1;
    }
    testsupport::TestWorld next;
    EXPECT_EQ(Services::Count.Value(), 7);
}

}  // namespace
