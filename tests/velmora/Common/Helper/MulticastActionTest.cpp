/*
 * Covers MulticastAction, an ordered list of handlers that one call runs from first to last.
 * Handlers are added with += and removed with -=, which relies on equality between actions. The
 * later tests fix what happens when a handler throws or edits the list while it is running.
 */
#include "velmora/Common/Helper/MulticastAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using velmora::MulticastAction;

namespace {

// Records the values it receives, so a test can count how many bindings reached it.
struct Listener {
    void Hear(int value) { Heard.push_back(value); }
    std::vector<int> Heard;
};

TEST(MulticastAction, AddAppendsDuplicatesAndRemoveTakesOutTheLastEqualOne) {
    // Each step: '+' or '-' then the handler's letter; the invoke afterwards lists who ran, in order.
    struct Case {
        std::vector<std::string> steps;
        std::string ran;
    };
    // In the second case removing the last "a" from a, b, a leaves "ab"; removing the first would
    // leave "ba". Removing a handler that is not listed does nothing.
    const std::vector<Case> cases = {
        {{"+a", "+b", "+a"}, "aba"},
        {{"+a", "+b", "+a", "-a"}, "ab"},
        {{"+a", "+a", "+b", "-a"}, "ab"},
        {{"+a", "+b", "-a"}, "b"},
        {{"+a", "-b"}, "a"},
        {{"-a"}, ""},
        {{"+a", "+a", "-a", "-a", "-a"}, ""},
    };
    for (const Case& c : cases) {
        std::string ran;
        // One action object per letter, so every "+a" and "-a" in a case refers to the same
        // handler.
        const engine::Action<> a = [&ran] { ran += 'a'; };
        const engine::Action<> b = [&ran] { ran += 'b'; };
        MulticastAction<> multicast;
        for (const std::string& step : c.steps) {
            const engine::Action<>& handler = step[1] == 'a' ? a : b;
            if (step[0] == '+')
                multicast += handler;
            else
                multicast -= handler;
        }
        multicast.Invoke();
        EXPECT_EQ(ran, c.ran) << testing::PrintToString(c.steps);
        EXPECT_EQ(multicast.Count(), c.ran.size());
        EXPECT_EQ(static_cast<bool>(multicast), !c.ran.empty());
    }
}

TEST(MulticastAction, EmptyActionsAreNotListed) {
    MulticastAction<int> multicast;
    // An empty action is dropped on entry, so the call below has nothing to run and does not fail.
    multicast += engine::Action<int>();
    EXPECT_EQ(multicast.Count(), 0u);
    EXPECT_FALSE(multicast);
    multicast.Invoke(1);
}

TEST(MulticastAction, MethodBindingsMadeSeparatelyAreEqualForRemoval) {
    auto listener = std::make_shared<Listener>();
    MulticastAction<int> multicast;
    multicast += engine::Action<int>::Bind<&Listener::Hear>(listener);
    multicast += engine::Action<int>::Bind<&Listener::Hear>(listener);
    multicast(4);
    // This binding is a new object, yet it equals the earlier ones because it has the same method
    // and target. It takes out one of the two, so 4 is heard twice and 5 once.
    multicast -= engine::Action<int>::Bind<&Listener::Hear>(listener);
    multicast(5);
    EXPECT_EQ(listener->Heard, (std::vector<int>{4, 4, 5}));
}

TEST(MulticastAction, AThrowingHandlerStopsTheCallAndKeepsTheList) {
    std::string ran;
    MulticastAction<> multicast;
    multicast += [&ran] { ran += '1'; };
    multicast += [&ran] {
        ran += '2';
        throw std::runtime_error("subscriber failed");
    };
    multicast += [&ran] { ran += '3'; };
    EXPECT_THROW(multicast.Invoke(), std::runtime_error);
    EXPECT_EQ(ran, "12");
    EXPECT_EQ(multicast.Count(), 3u);
    // The failed call left no state behind: the second one starts from the first handler again and
    // stops at the same place.
    EXPECT_THROW(multicast.Invoke(), std::runtime_error);
    EXPECT_EQ(ran, "1212");
}

TEST(MulticastAction, ChangesMadeDuringACallApplyFromTheNextCall) {
    std::string ran;
    MulticastAction<> multicast;
    const engine::Action<> late = [&ran] { ran += 'L'; };
    const engine::Action<> second = [&ran] { ran += 'S'; };
    // The running call works on the list as it stood at the start, so `second` still runs and
    // `late` does not. Afterwards the list is this handler and `late`.
    multicast += [&] {
        ran += 'F';
        multicast += late;
        multicast -= second;
    };
    multicast += second;
    multicast.Invoke();
    EXPECT_EQ(ran, "FS");
    ran.clear();
    multicast.Invoke();
    EXPECT_EQ(ran, "FL");
    EXPECT_EQ(multicast.Count(), 3u);  // `late` was added once more during the second call
}

}  // namespace
