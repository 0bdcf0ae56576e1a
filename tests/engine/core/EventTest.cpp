#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* gCalls = nullptr;
void First(int v) {
    gCalls->push_back("first " + std::to_string(v));
}
void Second(int v) {
    gCalls->push_back("second " + std::to_string(v));
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    Event<int> ev;
};

TEST_F(EventTest, InvokesHandlersInOrderOfAddition) {
    ev.Add(&Second);
    ev.Add(&First);
    ev.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 4", "first 4"}));
}

TEST_F(EventTest, AddIgnoresAnEqualDelegateAndEmptyOnes) {
    Action<int> lambda([this](int) { calls.push_back("lambda"); });
    ev.Add(&First);
    ev.Add(&First);
    ev.Add(lambda);
    ev.Add(lambda);
    ev.Add(Action<int>());
    EXPECT_EQ(ev.Count(), 2u);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "lambda"}));
}

TEST_F(EventTest, RemoveTakesOutOnlyAnEqualDelegate) {
    Action<int> lambda([this](int) { calls.push_back("lambda"); });
    ev.Add(&First);
    ev.Add(lambda);
    ev.Remove(
        Action<int>([this](int) { calls.push_back("lambda"); }));  // an equal-looking lambda is another one
    ev.Remove(&Second);                                            // not listed: no-op
    EXPECT_EQ(ev.Count(), 2u);
    ev.Remove(lambda);
    ev.Remove(&First);
    EXPECT_EQ(ev.Count(), 0u);
    ev.Invoke(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, ChangesMadeDuringInvokeApplyFromTheNextInvoke) {
    Action<int> second(&Second);
    Action<int> adder([&](int) {
        calls.push_back("adder");
        ev.Add(second);
        ev.Remove(&First);
    });
    ev.Add(adder);
    ev.Add(&First);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "first 1"}));
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "second 2"}));
}

TEST_F(EventTest, ThrowingHandlerStopsDispatchAndReachesCaller) {
    ev.Add(&First);
    ev.Add(Action<int>([](int) { throw std::runtime_error("boom"); }));
    ev.Add(&Second);
    EXPECT_THROW(ev.Invoke(3), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3"}));
}

}  // namespace
