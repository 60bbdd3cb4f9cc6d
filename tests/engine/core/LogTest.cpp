#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>

namespace qe {
namespace {

TEST(LogTest, StandardErrorLinesCarryPriorityLetterAndTag) {
    testing::internal::CaptureStderr();
    log(LogPriority::Verbose, "main", "v");
    log(LogPriority::Debug, "ads", "cache %s", "Default");
    log(LogPriority::Info, "main", "%d", 42);
    log(LogPriority::Warn, "store", "w");
    log(LogPriority::Error, "sdl", "e");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "V/main: v\nD/ads: cache Default\nI/main: 42\nW/store: w\nE/sdl: e\n");
}

TEST(LogTest, LongMessagesAreNotCut) {
    const std::string longText(5000, 'x');
    std::string got;
    setLogSink([&got](LogPriority, std::string_view, std::string_view message) { got = message; });
    log(LogPriority::Info, "main", "[%s] %d", longText.c_str(), 7);
    setLogSink({});
    EXPECT_EQ(got, "[" + longText + "] 7");
}

} // namespace
} // namespace qe
