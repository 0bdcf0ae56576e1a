/*
 * Covers Promise, an action that runs at most once to completion, and OutPromise, an ordered list
 * of them. DoPromise sets IsDone after the action returns, and SetDone sets it without running the
 * action. DoPromies runs the pending entries in order and drops them, but an exception ends the
 * run and leaves the list as it was.
 */
#include "velmora/Common/PromiseConcept/Promise.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Log = std::string;

// Makes a promise that appends `mark` to the log. The log is captured by reference and must
// outlive the promise.
std::shared_ptr<Promise> Writes(Log& log, char mark) {
    return std::make_shared<Promise>([&log, mark] { log += mark; });
}

TEST(PromiseTest, RunsOnceAndNeverAfterACancel) {
    Log log;
    Promise once([&] { log += 'a'; });
    once.DoPromise();
    once.DoPromise();
    EXPECT_EQ(log, "a");
    EXPECT_TRUE(once.IsDone);

    Promise cancelled([&] { log += 'b'; });
    cancelled.SetDone();
    cancelled.DoPromise();
    EXPECT_EQ(log, "a");
}

TEST(PromiseTest, AFailingActionStaysPendingAndReachesTheCaller) {
    int runs = 0;
    Promise failing([&] {
        // Throws on the first run only, so the second DoPromise shows that a failed promise can be
        // retried.
        if (++runs == 1) throw std::runtime_error("first try fails");
    });
    EXPECT_THROW(failing.DoPromise(), std::runtime_error);
    EXPECT_FALSE(failing.IsDone);
    failing.DoPromise();
    EXPECT_TRUE(failing.IsDone);
    EXPECT_EQ(runs, 2);
}

TEST(OutPromiseTest, RunsThePendingEntriesInOrderAndEndsEmpty) {
    Log log;
    OutPromise holder;
    // AddPromise hands back the promise it was given, which lets the test cancel it while it is
    // listed.
    auto done = holder.AddPromise(Writes(log, 'x'));
    done->SetDone();
    // A null entry is accepted into the list and has to be skipped by the run.
    holder.AddPromise(nullptr);
    auto first = holder.AddPromise(Writes(log, '1'));
    holder.AddPromise(Writes(log, '2'));
    holder.AddPromise(first);  // listed twice, runs once

    holder.DoPromies();
    EXPECT_EQ(log, "12");
    EXPECT_TRUE(holder.Promises.empty());
}

TEST(OutPromiseTest, ForgetAndRemoveKeepTheRestInOrder) {
    Log log;
    OutPromise holder;
    auto a = holder.AddPromise(Writes(log, 'a'));
    auto b = holder.AddPromise(Writes(log, 'b'));
    holder.AddPromise(nullptr);
    auto c = holder.AddPromise(Writes(log, 'c'));
    b->SetDone();
    // Drops the entries with nothing left to do, here the finished `b` and the null one, without
    // running the others.
    holder.ForgetPremies();
    EXPECT_EQ(holder.Promises, (std::vector<std::shared_ptr<Promise>>{a, c}));

    holder.RemovePromise(Writes(log, 'z'));  // absent: nothing
    holder.RemovePromise(a);
    EXPECT_EQ(holder.Promises, (std::vector<std::shared_ptr<Promise>>{c}));
}

TEST(OutPromiseTest, APromiseAddedWhileTheListRunsWaitsForTheNextRun) {
    Log log;
    OutPromise holder;
    std::shared_ptr<Promise> late = Writes(log, 'L');
    // The action adds to the list that is being run, so the run must tolerate the list growing
    // under it.
    holder.AddPromise(std::make_shared<Promise>([&] {
        log += 'A';
        holder.AddPromise(late);
    }));
    holder.AddPromise(Writes(log, 'B'));

    holder.DoPromies();
    EXPECT_EQ(log, "AB");
    // The newcomer is neither run nor lost when the finished entries are cleared.
    ASSERT_EQ(holder.Promises.size(), 1u);
    EXPECT_EQ(holder.Promises[0], late);

    holder.DoPromies();
    EXPECT_EQ(log, "ABL");
    EXPECT_TRUE(holder.Promises.empty());
}

TEST(OutPromiseTest, AFailureStopsTheRunAndKeepsTheUnfinishedEntries) {
    Log log;
    OutPromise holder;
    auto a = holder.AddPromise(Writes(log, 'a'));
    auto failing = holder.AddPromise(std::make_shared<Promise>([] { throw std::runtime_error("no"); }));
    auto c = holder.AddPromise(Writes(log, 'c'));

    EXPECT_THROW(holder.DoPromies(), std::runtime_error);
    EXPECT_EQ(log, "a");
    // `a` stays listed although it is done; its IsDone flag keeps a later run from repeating it,
    // while `failing` and `c` would be tried.
    EXPECT_EQ(holder.Promises, (std::vector<std::shared_ptr<Promise>>{a, failing, c}));
    EXPECT_TRUE(a->IsDone);
    EXPECT_FALSE(failing->IsDone);
    EXPECT_FALSE(c->IsDone);
}

}  // namespace
