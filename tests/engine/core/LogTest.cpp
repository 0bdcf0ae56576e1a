/*
 * Checks where log messages go when captures are nested: the innermost one decides, and a trace it
 * did not ask for is dropped even if an outer capture wants traces. An info message is recorded
 * without asking.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, TracesAreTakenOnlyByTheInnermostCaptureThatAskedForThem) {
    EXPECT_FALSE(engine::Log::IsTracing());
    engine::Log::Trace("dropped unseen");  // no capture: nothing, not even on stderr

    engine::LogCapture outer(engine::LogCapture::TakeTraces);
    EXPECT_TRUE(engine::Log::IsTracing());
    engine::Log::Trace("first");
    {
        engine::LogCapture inner;  // takes no traces: they are dropped, not passed outwards
        EXPECT_FALSE(engine::Log::IsTracing());
        engine::Log::Trace("second");
        engine::Log::Info("info");
        ASSERT_EQ(inner.Entries().size(), 1u);
        EXPECT_EQ(inner.Entries()[0].Kind, engine::LogKind::Info);
    }
    // With inner gone, outer takes messages again. It ends with the first and third traces and
    // neither of the messages sent in between.
    engine::Log::Trace("third");
    ASSERT_EQ(outer.Entries().size(), 2u);
    EXPECT_EQ(outer.Entries()[0].Kind, engine::LogKind::Trace);
    EXPECT_EQ(outer.Entries()[0].Text, "first");
    EXPECT_EQ(outer.Entries()[1].Text, "third");
    EXPECT_EQ(outer.Count(engine::LogKind::Trace), 2u);
}

}  // namespace
