/*
 * Tests parseScript, which turns a script's text into either the list of its commands or a message
 * about the first bad line, and framesFor, which turns seconds into frames at 60 a second. The
 * parser's result is a variant, so the tests assert which alternative it holds before they read
 * it.
 */
#include "desktop/Script.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

using Kind = Command::Kind;

TEST(ScriptTest, ParsesEveryCommand) {
    // The text also mixes in what must not disturb parsing: a comment, a blank line, spaces around
    // a command, a "\r" before the newline and a last line without one.
    const auto parsed = parseScript("# a comment\n"
                                    "\n"
                                    "wait 1.5\n"
                                    "  down 10 20  \n"
                                    "move 11 21\r\n"
                                    "up 12 22\n"
                                    "tap 320 568\n"
                                    "drag 1 2 3 4 0.5\n"
                                    "key escape\n"
                                    "keydown ctrl+q\n"
                                    "keyup q\n"
                                    "pad start\n"
                                    "paddown dpup\n"
                                    "padup dpup\n"
                                    "background\n"
                                    "foreground\n"
                                    "screenshot out/my shot.png\n"
                                    "dump state.json\n"
                                    "quit");
    ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(parsed))
        << std::get<std::string>(parsed);
    const auto& commands = std::get<std::vector<Command>>(parsed);
    // In the order of the script, so an index here is also the index of the command in the checks
    // below.
    const Kind kinds[] = {Kind::Wait,       Kind::Down,       Kind::Move,       Kind::Up,
                          Kind::Tap,        Kind::Drag,       Kind::Key,        Kind::KeyDown,
                          Kind::KeyUp,      Kind::Pad,        Kind::PadDown,    Kind::PadUp,
                          Kind::Background, Kind::Foreground, Kind::Screenshot, Kind::Dump,
                          Kind::Quit};
    ASSERT_EQ(commands.size(), std::size(kinds));
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].numbers[0], 1.5f);
    EXPECT_EQ(commands[1].numbers[0], 10);
    EXPECT_EQ(commands[1].numbers[1], 20);
    const std::array<float, 5> drag{1, 2, 3, 4, 0.5f};
    // A drag fills all five numbers: the start point, the end point, then the seconds.
    EXPECT_EQ(commands[5].numbers, drag);
    EXPECT_EQ(commands[6].text, "escape");
    EXPECT_EQ(commands[7].text, "ctrl+q");
    EXPECT_EQ(commands[9].text, "start");
    // The file name is the rest of the line, so the space inside it is kept.
    EXPECT_EQ(commands[14].text, "out/my shot.png");
    EXPECT_EQ(commands[16].line, 19);
}

TEST(ScriptTest, NamesTheFirstBadLine) {
    // Several cases sit close to a limit. 1e9 is a number but too long a duration, while 1e300
    // does not fit a float and so is no number at all. Key names are case-sensitive, and
    // controller buttons have names of their own, so "return" is refused after pad. In the last
    // case the trailing spaces alone make a valid tap too long.
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"wait 1\njump 3", "script:2: unknown command 'jump'"},
        {"wait", "script:1: wait takes 1 number"},
        {"wait soon", "script:1: 'soon' is not a number"},
        {"wait -1", "script:1: a duration cannot be negative"},
        {"wait nan", "script:1: 'nan' is not a number"},
        {"wait 1e9", "script:1: a duration cannot be longer than 10000000 seconds"},
        {"drag 1 2 3 4 1e9", "script:1: a duration cannot be longer than 10000000 seconds"},
        {"wait 1e300", "script:1: '1e300' is not a number"},
        {"tap 1", "script:1: tap takes 2 numbers"},
        {"tap 1 2 3", "script:1: tap takes 2 numbers, more given"},
        {"drag 1 2 3 4", "script:1: drag takes 5 numbers"},
        {"\n\n# fine\nquit now", "script:4: quit takes no arguments"},
        {"key", "script:1: key needs a key name"},
        {"key Escape", "script:1: 'Escape' is not a key name"},
        {"keydown alt+ctrl+q", "script:1: 'alt+ctrl+q' is not a key name"},
        {"pad return", "script:1: 'return' is not a controller button"},
        {"padup", "script:1: padup needs a controller button"},
        {"dump   ", "script:1: dump needs a file name"},
        {"tap 1 2\nbackground\nwait 1x", "script:3: '1x' is not a number"},
        {"wait 1\ntap 1 2" + std::string(kMaxScriptLine, ' '),
         "script:2: longer than " + std::to_string(kMaxScriptLine) + " bytes"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseScript(c.script);
        // Stops here if a bad script was accepted, because std::get would throw on the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.script;
        EXPECT_EQ(std::get<std::string>(parsed), c.message);
    }
}

TEST(ScriptTest, DurationsRoundToWholeFrames) {
    EXPECT_EQ(framesFor(1), 60);
    EXPECT_EQ(framesFor(0.5f), 30);
    EXPECT_EQ(framesFor(0.01f), 1); // 0.6 frames
    // 0.005 s is 0.3 of a frame and rounds down to none, so a very short wait takes no time.
    EXPECT_EQ(framesFor(0.005f), 0);
    EXPECT_EQ(framesFor(0), 0);
}

} // namespace
} // namespace desktop
