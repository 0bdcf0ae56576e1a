/*
 * Drives the static Anal class with a recording back end and an EventLog handler, then compares
 * what each of them received. In production an event logged before Bind waits in a queue that Bind
 * replays in order; once bound, LogEvent cleans the parameter list, hands it to the back end and
 * then announces it. Anal keeps its state between calls, so each test needs its own TestWorld to
 * start unbound with an empty queue. Both recorders store events as Seen text, which lets a whole
 * sequence be checked with one comparison.
 */
#include "velmora/_Game/Anal/Anal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"
#include "velmora/Core/App/App.h"

namespace {

using velmora::Anal;
using Parameter = Anal::AnalParameter;
using List = Anal::ParameterList;

// One delivered (or announced) event, its parameters written out as text for easy comparison.
struct Seen {
    std::string Name;
    std::vector<std::string> Parameters;
    bool operator==(const Seen&) const = default;
};

// Each kind gets its own mark so that equal-looking values stay distinct: the integer 5 gives
// "i5", the double 5 gives "d5.000000" and the string gives "'5'". Doubles are printed with six
// decimals, so a difference beyond the sixth would go unnoticed.
std::string Describe(const Parameter& p) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(const std::string& s) const { return "'" + s + "'"; }
        std::string operator()(double d) const { return "d" + std::to_string(d); }
        std::string operator()(std::int64_t i) const { return "i" + std::to_string(i); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    };
    return p.Key + "=" + std::visit(Visitor{}, p.Value);
}

// Turns the list into text at the moment of the call, so later changes to a shared list cannot
// alter what was recorded.
Seen Record(const std::string& name, const List& list) {
    Seen seen{name, {}};
    for (const Parameter& p : list) seen.Parameters.push_back(Describe(p));
    return seen;
}

// A back end that records what it is given and can be told to throw on one event name.
struct Backend {
    std::vector<Seen> Delivered;
    std::string ThrowOn;
    // The returned function keeps a pointer to this Backend, which must therefore stay in place
    // for as long as events can reach it. The throw comes before the push, so a refused event
    // never shows up in Delivered.
    Anal::Subscriber Subscriber() {
        return [this](const std::string& name, const List& list) {
            if (name == ThrowOn) throw std::runtime_error("back end refused " + name);
            Delivered.push_back(Record(name, list));
        };
    }
};

class AnalTest : public ::testing::Test {
protected:
    // Subscribes before the test body runs, so announcements are caught from the first event on,
    // including those raised inside Bind.
    void SetUp() override {
        Anal::EventLog().AddEvent(
            [this](const Anal::EventLogInfo& info) { Announced.push_back(Record(info.first, info.second)); },
            0);
    }

    testsupport::TestWorld _world;
    Backend _backend;
    std::vector<Seen> Announced;
};

TEST_F(AnalTest, ParameterConstructorsHoldTheirKind) {
    EXPECT_EQ(Describe(Parameter("t", std::string("x"))), "t='x'");
    // A literal has to arrive as text; with only string and bool overloads, C++ would prefer the
    // pointer-to-bool conversion and store true.
    EXPECT_EQ(Describe(Parameter("t", "x")), "t='x'");
    // A null C string becomes a parameter without a value, the kind that cleaning later skips.
    EXPECT_EQ(Describe(Parameter("t", static_cast<const char*>(nullptr))), "t=nothing");
    EXPECT_EQ(Describe(Parameter("d", 1.5)), "d=d1.500000");
    EXPECT_EQ(Describe(Parameter("i", std::int64_t{-7})), "i=i-7");
    EXPECT_EQ(Describe(Parameter("i", 5)), "i=i5");
    EXPECT_EQ(Describe(Parameter("b", true)), "b=true");
}

TEST_F(AnalTest, BoundEventIsCleanedDeliveredAndAnnounced) {
    Anal::Bind("Test", _backend.Subscriber());
    struct Case {
        List Given;
        std::vector<std::string> Expected;
    };
    // The first use of a key wins, so a=1, b, a=3 keeps a=1. A parameter without a value does not
    // use up its key, so a=null followed by a=5 keeps a=5. Keys differ by case, and an empty list
    // is still delivered.
    const std::vector<Case> cases = {
        {{Parameter("a", 1), Parameter("b", "text"), Parameter("a", 3)}, {"a=i1", "b='text'"}},
        {{Parameter("a", static_cast<const char*>(nullptr)), Parameter("a", 5)}, {"a=i5"}},
        {{}, {}},
        {{Parameter("A", 1), Parameter("a", 2)}, {"A=i1", "a=i2"}},
        {{Parameter("k", false), Parameter("v", 0.25)}, {"k=false", "v=d0.250000"}},
    };
    for (const Case& c : cases) {
        _backend.Delivered.clear();
        Announced.clear();
        Anal::LogEvent("e", c.Given);
        const std::vector<Seen> expected = {{"e", c.Expected}};
        EXPECT_EQ(_backend.Delivered, expected);
        EXPECT_EQ(Announced, expected);
    }
}

TEST_F(AnalTest, ParameterWithAValueButNoKeyIsRefused) {
    Anal::Bind("Test", _backend.Subscriber());
    EXPECT_THROW(Anal::LogEvent("e", {Parameter("", 1)}), engine::ArgumentError);
    EXPECT_TRUE(_backend.Delivered.empty());
    // Without a value it is skipped before the key is looked at.
    Anal::LogEvent("e", {Parameter("", static_cast<const char*>(nullptr))});
    // The event itself survives when its last parameter is skipped. The extra parentheses are
    // needed because the macro would otherwise split its arguments at the commas inside the
    // braces.
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"e", {}}}));
    EXPECT_THROW(Anal::LogEvent("e", std::shared_ptr<List>()), engine::ArgumentNullError);
}

// The queue drops its oldest entries when full: 300 logged minus 256 kept loses e0 to e43.
TEST_F(AnalTest, ThreeHundredEventsBeforeBindDeliverTheLast256InOrder) {
    for (int i = 0; i < 300; ++i) Anal::LogEvent("e" + std::to_string(i), {Parameter("n", i)});
    EXPECT_TRUE(Announced.empty());
    Anal::Bind("Test", _backend.Subscriber());
    // Must be an ASSERT, since the loop below indexes Delivered up to this size.
    ASSERT_EQ(_backend.Delivered.size(), Anal::MaxQueued);
    for (std::size_t i = 0; i < Anal::MaxQueued; ++i) {
        // 300 - 256 = 44, so index 0 is e44 and index 255 is e299. The offset has to change along
        // with MaxQueued.
        const int n = static_cast<int>(i) + 44;
        EXPECT_EQ(_backend.Delivered[i], (Seen{"e" + std::to_string(n), {"n=i" + std::to_string(n)}}));
    }
    EXPECT_EQ(Announced, _backend.Delivered);
    // The queue is empty now: a later event is delivered once, alone.
    _backend.Delivered.clear();
    Anal::LogEvent("after");
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"after", {}}}));
}

// The queue shares the list instead of copying it, so edits made between LogEvent and Bind are
// delivered: a goes from 1 to 10 and b appears.
TEST_F(AnalTest, QueueHoldsTheCallersListItself) {
    auto list = std::make_shared<List>(List{Parameter("a", 1)});
    Anal::LogEvent("e", list);
    list->push_back(Parameter("b", 2));
    (*list)[0].Value = std::int64_t{10};
    Anal::Bind("Test", _backend.Subscriber());
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"e", {"a=i10", "b=i2"}}}));
}

TEST_F(AnalTest, BackEndThrowingOnOneQueuedEventLosesOnlyThatOne) {
    for (const char* name : {"first", "bad", "third", "fourth"}) Anal::LogEvent(name);
    _backend.ThrowOn = "bad";
    // Has to exist before Bind, because the replay and its logged exceptions happen inside that
    // call.
    engine::LogCapture log;
    Anal::Bind("Test", _backend.Subscriber());
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"first", {}}, {"third", {}}, {"fourth", {}}}));
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "back end refused bad"));
    EXPECT_TRUE(Anal::IsBinded());
    // Bound for good, queue emptied: the next event goes straight through.
    _backend.Delivered.clear();
    Anal::LogEvent("later");
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"later", {}}}));
}

TEST_F(AnalTest, QueuedEventWithoutAKeyIsLostAloneAtReplay) {
    Anal::LogEvent("a");
    // Does not throw here: while unbound the list is only queued, and its keys are checked at
    // replay, where the error is logged instead of reaching a caller.
    Anal::LogEvent("keyless", {Parameter("", 1)});
    Anal::LogEvent("c");
    engine::LogCapture log;
    Anal::Bind("Test", _backend.Subscriber());
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"a", {}}, {"c", {}}}));
    EXPECT_EQ(log.Count(engine::LogKind::Exception), 1u);
}

TEST_F(AnalTest, FailuresOutsideTheReplayReachTheCaller) {
    _backend.ThrowOn = "bad";
    Anal::Bind("Test", _backend.Subscriber());
    EXPECT_THROW(Anal::LogEvent("bad"), std::runtime_error);
    // The failing delivery ended the call before the announcement.
    EXPECT_TRUE(Announced.empty());

    // The handler runs after delivery, so the caller gets an exception although the back end
    // already has "good"; logging it again would deliver it twice.
    Anal::EventLog().AddEvent([](const Anal::EventLogInfo&) { throw std::logic_error("handler"); }, 0);
    EXPECT_THROW(Anal::LogEvent("good"), std::logic_error);
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"good", {}}}));
}

// The back end is already in place while the queue is being replayed, so a LogEvent made from
// inside it is delivered at once instead of joining the end of the queue.
TEST_F(AnalTest, EventsLoggedDuringTheReplayGoAheadOfTheRestOfTheQueue) {
    Anal::LogEvent("q1");
    Anal::LogEvent("q2");
    std::vector<std::string> order;
    Anal::Bind("Test", [&order](const std::string& name, const List&) {
        order.push_back(name);
        if (name == "q1") Anal::LogEvent("inner");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"q1", "inner", "q2"}));
}

// The second Bind neither throws nor replaces anything; it simply has no effect on where events
// go.
TEST_F(AnalTest, SecondBindIsRefusedAndTheFirstBackEndStays) {
    Backend second;
    Anal::Bind("First", _backend.Subscriber());
    Anal::Bind("Second", second.Subscriber());
    Anal::LogEvent("e");
    EXPECT_EQ(_backend.Delivered.size(), 1u);
    EXPECT_TRUE(second.Delivered.empty());
}

TEST_F(AnalTest, OutsideProductionNothingIsDeliveredButEventLogFires) {
    velmora::App::SetEnviroment("development");
    // Resetting in a destructor restores the environment even if the test body throws, so later
    // tests still run as production.
    struct Restore {
        ~Restore() { velmora::App::SetEnviroment("production"); }
    } restore;
    EXPECT_TRUE(Anal::CanLog());
    Anal::LogEvent("queued", {Parameter("a", 1), Parameter("a", 2)});
    Anal::Bind("Test", _backend.Subscriber());
    Anal::LogEvent("direct", {Parameter("b", "x")});
    EXPECT_TRUE(_backend.Delivered.empty());
    // Cleaning applies here too: the second a is dropped before the announcement.
    EXPECT_EQ(Announced, (std::vector<Seen>{{"queued", {"a=i1"}}, {"direct", {"b='x'"}}}));
}

TEST_F(AnalTest, CanLogInProductionOnlyOnceBound) {
    EXPECT_FALSE(Anal::IsBinded());
    // False does not mean LogEvent refuses events; in this state they are queued for Bind.
    EXPECT_FALSE(Anal::CanLog());
    Anal::Bind("Test", _backend.Subscriber());
    EXPECT_TRUE(Anal::IsBinded());
    EXPECT_TRUE(Anal::CanLog());
}

// EventInput fires at the LogEvent call, before cleaning, so it sees both a parameters while the
// back end gets only the first. The replay does not raise it again.
TEST_F(AnalTest, EventInputSeesEveryCallOnceAsGivenWithoutBinding) {
    std::vector<Seen> input;
    Anal::EventInput().Add(
        [&input](const std::string& name, const List& list) { input.push_back(Record(name, list)); });
    Anal::LogEvent("before", {Parameter("a", 1), Parameter("a", 2)});
    EXPECT_FALSE(Anal::IsBinded());
    Anal::Bind("Test", _backend.Subscriber());
    Anal::LogEvent("after");
    EXPECT_EQ(input, (std::vector<Seen>{{"before", {"a=i1", "a=i2"}}, {"after", {}}}));
    EXPECT_EQ(_backend.Delivered, (std::vector<Seen>{{"before", {"a=i1"}}, {"after", {}}}));
}

// Uses no fixture because it has to end one world and start another within a single test.
TEST(AnalWorldTest, ANewWorldStartsUnboundWithAnEmptyQueue) {
    // Declared outside the inner scope to outlive the world it is bound in and to show at the end
    // that "new" never reached it.
    Backend backend;
    {
        testsupport::TestWorld world;
        Anal::LogEvent("old");
        Anal::Bind("Test", backend.Subscriber());
        ASSERT_TRUE(Anal::IsBinded());
    }
    testsupport::TestWorld world;
    EXPECT_FALSE(Anal::IsBinded());
    Anal::LogEvent("new");
    EXPECT_EQ(Anal::EventLog().Count(), 0u);
    Backend fresh;
    Anal::Bind("Fresh", fresh.Subscriber());
    EXPECT_EQ(fresh.Delivered, (std::vector<Seen>{{"new", {}}}));
    EXPECT_EQ(backend.Delivered, (std::vector<Seen>{{"old", {}}}));
}

}  // namespace
