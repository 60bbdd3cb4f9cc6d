/*
 * Tests the two passes over a script file. open() gets hold of the file or explains why it cannot,
 * check() parses it through and names the first bad line, and next() then hands out the commands
 * until it has none left. The fixture writes the scripts to a temporary folder and collects logged
 * warnings, which is how a failure in the second pass shows.
 */
#include "desktop/ScriptFile.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;

class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quarvos-script-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        qe::setLogSink([this](qe::LogPriority priority, std::string_view, std::string_view text) {
            if (priority == qe::LogPriority::Warn) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        qe::setLogSink({});
        fs::remove_all(dir);
    }
    std::string write(const std::string& text) {
        // Each call overwrites the same path, which lets a test change a script that is already
        // open. Binary mode keeps "\r\n" as written.
        std::ofstream(dir / "script.txt", std::ios::binary | std::ios::trunc) << text;
        return (dir / "script.txt").string();
    }

    fs::path dir;
    std::vector<std::string> warnings;
};

// The first pass names the first bad line, counting every line (blank, comment, too long).
TEST_F(ScriptFileTest, CheckNamesTheFirstBadLineOfTheFile) {
    const struct {
        std::string text, error;
    } cases[] = {
        {"wait 1\n\n# note\nfly 1\nwait x\n", "script:4: unknown command 'fly'"},
        {"tap 1 2\n" + std::string(100'000, 'x') + "\nquit\n",
         "script:2: longer than " + std::to_string(kMaxScriptLine) + " bytes"},
        {"wait 1\r\nwait 1e9", "script:2: a duration cannot be longer than 10000000 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        const auto script = ScriptFile::open(write(c.text), error);
        ASSERT_TRUE(script) << error;
        EXPECT_FALSE(script->check(error));
        EXPECT_EQ(error, c.error);
    }
}

// The second pass hands out the same commands, the last line without its newline too.
TEST_F(ScriptFileTest, NextHandsOutTheCommandsInOrder) {
    std::string error;
    const auto script = ScriptFile::open(write("# start\ntap 1 2\n\nwait 0.5\nquit"), error);
    ASSERT_TRUE(script && script->check(error)) << error;
    // The three calls run from left to right, since each variable is initialized before the next
    // one.
    const auto tap = script->next(), wait = script->next(), quit = script->next();
    ASSERT_TRUE(tap && wait && quit);
    EXPECT_EQ(tap->kind, Command::Kind::Tap);
    EXPECT_EQ(tap->line, 2);
    EXPECT_EQ(wait->numbers[0], 0.5f);
    EXPECT_EQ(quit->line, 5);
    EXPECT_FALSE(script->next());
    EXPECT_FALSE(script->next());
    EXPECT_TRUE(warnings.empty());
}

// A file changed between the passes ends the run at the line that no longer parses, with a
// warning, instead of running a command that was never checked.
TEST_F(ScriptFileTest, AFileChangedUnderTheRunEndsItThere) {
    std::string error;
    const auto script = ScriptFile::open(write("wait 1\nwait 2\nwait 3\n"), error);
    ASSERT_TRUE(script && script->check(error)) << error;
    write("wait 1\nfly away\nwait 3\n");
    ASSERT_TRUE(script->next());
    // The changed line ends the script for good: the next call does not go on to the valid "wait
    // 3", and the warning is not repeated.
    EXPECT_FALSE(script->next());
    EXPECT_FALSE(script->next());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("script:2: unknown command 'fly'"), std::string::npos);
}

TEST_F(ScriptFileTest, OpenRefusesWhatCannotBeRead) {
    std::string error;
    EXPECT_FALSE(ScriptFile::open((dir / "absent.txt").string(), error));
    EXPECT_EQ(error, "quarvos: cannot read the script " + (dir / "absent.txt").string() +
                         ": No such file or directory");
    EXPECT_FALSE(ScriptFile::open(dir.string(), error));
    EXPECT_EQ(error, "quarvos: cannot read the script " + dir.string() + ": it is a folder");
}

} // namespace
} // namespace desktop
