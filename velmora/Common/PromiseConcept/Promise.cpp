#include "velmora/Common/PromiseConcept/Promise.h"

#include <algorithm>
#include <utility>

void Promise::DoPromise() {
    if (IsDone) return;
    WhatToDo();
    IsDone = true;
}

std::shared_ptr<Promise> OutPromise::AddPromise(std::shared_ptr<Promise> promise) {
    Promises.push_back(promise);
    return promise;
}

void OutPromise::RemovePromise(const std::shared_ptr<Promise>& promise) {
    const auto found = std::find(Promises.begin(), Promises.end(), promise);
    if (found != Promises.end()) Promises.erase(found);
}

void OutPromise::ForgetPremies() {
    std::vector<std::shared_ptr<Promise>> pending;
    pending.reserve(Promises.size());
    for (const auto& promise : Promises)
        if (promise && !promise->IsDone) pending.push_back(promise);
    Promises = std::move(pending);
}

void OutPromise::DoPromies() {
    ForgetPremies();
    // The run walks its own copy, so actions may add to (or remove from) the list meanwhile.
    const std::vector<std::shared_ptr<Promise>> running = Promises;
    for (const auto& promise : running) promise->DoPromise();
    // What is left once the entries that ran are taken out (one occurrence each) was added during the
    // run: it waits for the next run instead of being dropped.
    std::vector<std::shared_ptr<Promise>> remaining = std::move(Promises);
    for (const auto& ran : running) {
        const auto found = std::find(remaining.begin(), remaining.end(), ran);
        if (found != remaining.end()) remaining.erase(found);
    }
    Promises = std::move(remaining);
}
