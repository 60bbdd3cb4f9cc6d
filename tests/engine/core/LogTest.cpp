/*
 * Checks the two ways out of the logger: standard error, which is filtered by a minimum priority,
 * and an installed sink, which is not. Both the minimum and the sink are global, so each test that
 * changes them puts them back before it ends. The remaining tests cover looking up a priority by
 * name and formatting a long message.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qe {
namespace {

// Every priority reaches standard error when the minimum is the lowest one.
TEST(LogTest, StandardErrorLinesCarryPriorityLetterAndTag) {
    const LogPriority before = minimumLogPriority();
    setMinimumLogPriority(LogPriority::Verbose);
    testing::internal::CaptureStderr();
    log(LogPriority::Verbose, "main", "v");
    log(LogPriority::Debug, "ads", "cache %s", "Default");
    log(LogPriority::Info, "main", "%d", 42);
    log(LogPriority::Warn, "store", "w");
    log(LogPriority::Error, "sdl", "e");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "V/main: v\nD/ads: cache Default\nI/main: 42\nW/store: w\nE/sdl: e\n");
    setMinimumLogPriority(before);
}

TEST(LogTest, StandardErrorStartsAtTheMinimumWhileASinkGetsEveryLine) {
    const LogPriority before = minimumLogPriority();
    // This holds only while the other tests restore the minimum they changed.
    EXPECT_EQ(before, LogPriority::Info) << "the default";
    testing::internal::CaptureStderr();
    log(LogPriority::Debug, "ads", "init");
    log(LogPriority::Info, "audio", "silent");
    setMinimumLogPriority(LogPriority::Warn);
    log(LogPriority::Info, "audio", "dropped");
    log(LogPriority::Warn, "store", "kept");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "I/audio: silent\nW/store: kept\n");

    std::vector<LogPriority> got;
    // The minimum is still Warn here, so receiving Verbose and Debug shows that the sink bypasses
    // it.
    setLogSink([&got](LogPriority p, std::string_view, std::string_view) { got.push_back(p); });
    log(LogPriority::Verbose, "main", "v");
    log(LogPriority::Debug, "main", "d");
    // The sink refers to a local vector and must be removed before that goes out of scope.
    setLogSink({});
    setMinimumLogPriority(before);
    EXPECT_EQ(got, (std::vector<LogPriority>{LogPriority::Verbose, LogPriority::Debug}));
}

TEST(LogTest, PrioritiesByName) {
    EXPECT_EQ(logPriorityNamed("debug"), LogPriority::Debug);
    EXPECT_EQ(logPriorityNamed("Verbose"), LogPriority::Verbose);
    EXPECT_EQ(logPriorityNamed("WARN"), LogPriority::Warn);
    EXPECT_EQ(logPriorityNamed("error"), LogPriority::Error);
    EXPECT_EQ(logPriorityNamed("info"), LogPriority::Info);
    EXPECT_EQ(logPriorityNamed("loud"), std::nullopt);
    EXPECT_EQ(logPriorityNamed(""), std::nullopt);
    // The whole name has to match, whatever its case; beginning with a valid one is not enough.
    EXPECT_EQ(logPriorityNamed("debugging"), std::nullopt);
}

TEST(LogTest, LongMessagesAreNotCut) {
    // 5000 characters would overflow a typical fixed formatting buffer, and the text after them
    // shows that the tail survives.
    const std::string longText(5000, 'x');
    std::string got;
    setLogSink([&got](LogPriority, std::string_view, std::string_view message) { got = message; });
    log(LogPriority::Info, "main", "[%s] %d", longText.c_str(), 7);
    setLogSink({});
    EXPECT_EQ(got, "[" + longText + "] 7");
}

} // namespace
} // namespace qe
