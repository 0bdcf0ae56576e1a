/*
 * Checks which entries the DebugExtensions logging calls leave in an engine::LogCapture, how
 * left-out caller arguments are filled in, that a single object is kept across scene loads, and
 * when a sphere request runs out. The logging tests open their capture before the first call and
 * then compare the kind, text and order of what it took. The last two tests build a world of their
 * own and drive it by booting, loading or stepping.
 */
#include "velmora/Core/Debug/DebugExtensions.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

using velmora::DebugExtensions;

namespace {

// The returned line is that of the LogErrorCaller call, so the call must stay directly above the
// return. The expected text also contains this function's name, so a rename has to be carried into
// the caller test.
int ReportFromHere() {
    DebugExtensions::LogErrorCaller();
    return __LINE__ - 1;
}

TEST(DebugExtensions, InfoIsWrittenOnlyWithTheReleaseFlag) {
    engine::LogCapture log;
    DebugExtensions::Log("quiet");
    DebugExtensions::Log(42);
    EXPECT_TRUE(log.Entries().empty());
    DebugExtensions::Log("loud", true);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Info);
    EXPECT_EQ(log.Entries()[0].Text, "loud");
}

TEST(DebugExtensions, AMessageWithoutTheReleaseFlagIsATraceThatOnlyATracingCaptureTakes) {
    engine::LogCapture log(engine::LogCapture::TakeTraces);
    DebugExtensions::Log("quiet");
    DebugExtensions::Log(42);
    DebugExtensions::Log("loud", true);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Trace);
    EXPECT_EQ(log.Entries()[0].Text, "quiet");
    EXPECT_EQ(log.Entries()[1].Text, "42");
    EXPECT_EQ(log.Entries()[2].Kind, engine::LogKind::Info);
}

TEST(DebugExtensions, WarningErrorAndExceptionAlwaysWrite) {
    engine::LogCapture log;
    DebugExtensions::LogWarming("w");
    DebugExtensions::LogError("e");
    DebugExtensions::LogException(std::invalid_argument("bad"));
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Warning);
    EXPECT_EQ(log.Entries()[1].Kind, engine::LogKind::Error);
    EXPECT_EQ(log.Entries()[2].Kind, engine::LogKind::Exception);
    // The text is the exception's type name, a colon and its message.
    EXPECT_EQ(log.Entries()[2].Text, "std::invalid_argument: bad");
}

TEST(DebugExtensions, CallerFormsBuildTheSameTextButOnlyTheErrorFormWrites) {
    engine::LogCapture log;
    DebugExtensions::LogCaller(7, "Init", "App");
    EXPECT_TRUE(log.Entries().empty());
    DebugExtensions::LogErrorCaller(7, "Init", "App");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Kind, engine::LogKind::Error);
    EXPECT_EQ(log.Entries()[0].Text, "7 :: Init :: App");
    log.Clear();
    // The + 1 points at the call on the next line; anything inserted between the two breaks the
    // check.
    const int line = __LINE__ + 1;
    DebugExtensions::LogErrorCaller();
    ASSERT_EQ(log.Entries().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the line number.
    EXPECT_EQ(log.Entries()[0].Text.rfind(std::to_string(line) + " :: ", 0), 0u);
    EXPECT_NE(log.Entries()[0].Text.find("DebugExtensionsTest.cpp"), std::string::npos);
}

TEST(DebugExtensions, LeftOutCallerArgumentsAreTheCallingSitesOwn) {
    engine::LogCapture log;
    const int line = ReportFromHere();
    ASSERT_EQ(log.Entries().size(), 1u);
    // The member is the function's own name, without its class, namespace or signature.
    EXPECT_EQ(log.Entries()[0].Text, std::to_string(line) + " :: ReportFromHere :: " + __FILE__);
    log.Clear();
    // Only the line is given. The member becomes TestBody, the method into which the TEST macro
    // puts this body.
    DebugExtensions::LogErrorCaller(7);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Text, std::string("7 :: TestBody :: ") + __FILE__);
}

TEST(DebugExtensions, OneKeptObjectAcrossSceneLoads) {
    engine::World world;
    world.RegisterScene(0, "a", [] {});
    world.RegisterScene(1, "b", [] {});
    // The hook must be in place before Boot. It is added through a static call rather than on this
    // world, so it is removed again right after.
    const int hook = engine::World::AddStartupHook(engine::StartupPhase::BeforeFirstScene,
                                                   &DebugExtensions::OnFirstSceneLoaded);
    world.Boot(0);
    engine::World::RemoveStartupHook(hook);
    auto count = [&] {
        int n = 0;
        for (auto* root : world.RootObjects()) n += root->Name() == "DebugExtension";
        return n;
    };
    EXPECT_EQ(count(), 1);
    world.LoadScene(1);
    DebugExtensions::CheckNull();
    EXPECT_EQ(count(), 1);
    EXPECT_NE(DebugExtensions::Instance(), nullptr);
}

TEST(DebugExtensions, SphereRequestIsInTimeUpToExactlyItsDurationOfScaledTime) {
    testsupport::TestWorld world;
    DebugExtensions::SphereDrawRequest request({0, 0, 0}, 1, engine::Color::Red(), 0.5f);
    EXPECT_FALSE(request.IsOutOfTime());
    // Half a second has now passed, exactly the duration, and the limit itself still counts as in
    // time.
    world.Simulate(0.5, 0.25);
    EXPECT_FALSE(request.IsOutOfTime());
    engine::Time::SetTimeScale(0);
    // With a time scale of 0 this step adds no scaled time. The next one brings the total to
    // 0.625, past 0.5.
    world.Step(1.0);
    EXPECT_FALSE(request.IsOutOfTime());
    engine::Time::SetTimeScale(1);
    world.Step(0.125);
    EXPECT_TRUE(request.IsOutOfTime());
}

}  // namespace
