#pragma once
// One-shot deferred actions (Promise) and a holder that runs every pending one when its owner says so
// (OutPromise). Global namespace.
//
// Contract:
// - Promise::DoPromise() runs WhatToDo once: when not IsDone it runs the action and then sets IsDone;
//   when IsDone it does nothing. An action that throws leaves IsDone false and the failure reaches the
//   caller. SetDone() cancels: the action never runs. An empty WhatToDo runs nothing but still marks
//   the promise done.
// - OutPromise::Promises may hold one promise more than once and may hold empty pointers.
//   AddPromise appends (no test for duplicates or null) and returns its argument. RemovePromise takes
//   out the first occurrence, nothing when absent, and never throws. ForgetPremies keeps only the
//   entries that are set and not done, in their order.
// - DoPromies(): ForgetPremies, then DoPromise of each remaining entry in list order (an entry listed
//   twice runs once), then the list is emptied of the entries that ran. A promise added while the
//   list runs (by one of its actions) is not run in this run: it stays listed, after the others, for
//   the next one. When an action throws, the entries after it are not run, the list keeps the
//   forgotten-over entries (the failed one and those after it still pending) and any added since,
//   and the failure reaches the caller.
// - Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

class Promise {
public:
    Promise() = default;
    explicit Promise(engine::Action<> whatToDo) : WhatToDo(std::move(whatToDo)) {}

    bool IsDone = false;
    engine::Action<> WhatToDo;

    void DoPromise();
    void SetDone() { IsDone = true; }
};

class OutPromise {
public:
    std::vector<std::shared_ptr<Promise>> Promises;

    std::shared_ptr<Promise> AddPromise(std::shared_ptr<Promise> promise);
    void RemovePromise(const std::shared_ptr<Promise>& promise);
    void ForgetPremies();
    void DoPromies();
};
