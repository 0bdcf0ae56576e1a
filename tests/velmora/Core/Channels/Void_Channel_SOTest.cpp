/*
 * Checks that a channel without payload calls its subscribers in the order they were added and
 * lets an exception out to the caller.
 */
#include "velmora/Core/Channels/Void_Channel_SO.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(Void_Channel_SO, RaiseWithoutSubscribersDoesNothing) {
    Void_Channel_SO channel;
    EXPECT_NO_THROW(channel.RaiseEvent());
}

TEST(Void_Channel_SO, RaiseCallsSubscribersInOrderAndAFailureReachesThePublisher) {
    Void_Channel_SO channel;
    std::string ran;
    const engine::Action<> first = [&ran] { ran += '1'; };
    channel.OnEventRaised += first;
    channel.OnEventRaised += [&ran] { ran += '2'; };
    channel.OnEventRaised += first;
    channel.RaiseEvent();
    EXPECT_EQ(ran, "121");

    ran.clear();
    // Removal takes off the last matching entry: 1, 2, 1 becomes 1, 2. Taking off the first would
    // leave "21". The 'x' listener stands after the throwing one and is not reached.
    channel.OnEventRaised -= first;
    channel.OnEventRaised += [] { throw std::logic_error("listener broke"); };
    channel.OnEventRaised += [&ran] { ran += 'x'; };
    EXPECT_THROW(channel.RaiseEvent(), std::logic_error);
    EXPECT_EQ(ran, "12");
}

}  // namespace
