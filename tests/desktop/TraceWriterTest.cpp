/*
 * Checks that a trace opened line by line can be read while the writer still has it open. Both
 * writes are compared with the whole file so far, which catches a late line as well as one that
 * overwrites or repeats earlier text.
 */
#include "desktop/TraceWriter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdlib.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A windowed run's trace is read while the game plays (the window keys test waits on it).
TEST(TraceWriterTest, LineByLineReachesTheFileBeforeItIsClosed) {
    // mkdtemp replaces the X's in place, so pattern must be writable and names the real folder
    // from here on.
    std::string pattern = (fs::temp_directory_path() / "quarvos-trace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "trace.txt";
    std::string error;
    const std::unique_ptr<TraceWriter> trace = TraceWriter::open(file, error, true);
    ASSERT_TRUE(trace) << error;
    trace->write(1.5, "key", "return");
    EXPECT_EQ(contents(file), "1.500 key return\n");
    trace->write(1.517, "scene", "MainScene");
    EXPECT_EQ(contents(file), "1.500 key return\n1.517 scene MainScene\n");
    EXPECT_TRUE(trace->close());
    fs::remove_all(pattern);
}

} // namespace
} // namespace desktop
