/*
 * Checks how the desktop program turns its command line into settings. Each parse yields either an
 * Options to launch with or an OptionsExit holding a text and a status, so a test first asserts
 * which alternative it got and only then reads it. Refused input must end with status 2 and a
 * short message naming the culprit, while help and version requests end with status 0. Further
 * tests tie the seed, the mode numbers and the language codes to the values the game takes, and
 * compare the hand-written manual page with the generated help text, so an option added to only
 * one of them fails here.
 */
#include "desktop/Options.h"

#include "desktop/Script.h"
#include "game/app/Language.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>

namespace desktop {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    // The assets folder is given as "." because it has to exist: a folder that cannot be found is
    // refused, as the bad command lines below show.
    const auto parsed = parseOptions(
        {"--headless", "--size",     "320x568", "--seconds",    "2.5",    "--script",
         "-",          "--trace",    "t.txt",   "--dump-state", "s.json", "--screenshot",
         "s.png",      "--data-dir", "data",    "--assets",     ".",      "--mode",
         "touchclear", "--seed",     "42",      "--verbose"});
    // The streamed message is evaluated only when the assertion fails. On success the variant
    // holds Options, and reading OptionsExit from it would throw.
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<OptionsExit>(parsed).text;
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.size, qe::Size(320, 568));
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.trace, "t.txt");
    EXPECT_EQ(o.dumpState, "s.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_EQ(o.assets, ".");
    EXPECT_EQ(o.startMode, 3);
    // Compared as an optional, so a seed that was never stored fails as surely as a wrong number.
    EXPECT_EQ(o.seed, std::optional<unsigned>(42u));
    EXPECT_TRUE(o.verbose);
}

TEST(OptionsTest, DefaultsAreTheTitleScreenInAWindow) {
    const auto parsed = parseOptions({});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.size);
    EXPECT_FALSE(o.seconds);
    // -1 stands for the title screen; the modes themselves count from 0, so 0 could not mean
    // "none".
    EXPECT_EQ(o.startMode, -1);
    EXPECT_FALSE(o.seed);
}

// Headless runs keep the automation contract's seed 0; a window draws a new seed every launch,
// unless one is given.
TEST(OptionsTest, TheLaunchSeedIsGivenZeroHeadlessOrNewInAWindow) {
    Options o;
    o.headless = true;
    EXPECT_EQ(launchSeed(o), 0u);
    o.headless = false;
    // 0 is tried as well as 7 because a given seed of 0 must count as given. Code testing the
    // number instead of the optional's presence would draw a random one.
    for (const unsigned given : {7u, 0u}) {
        o.seed = given;
        EXPECT_EQ(launchSeed(o), given);
    }
    // Two window launches with the same seed from entropy would be a one in 2^32 chance; five in
    // a row cannot all be equal unless entropy is not used.
    std::set<unsigned> seeds;
    // A default Options has neither headless nor a seed set, so each call is a fresh window
    // launch. The set merges equal seeds, and two different ones are enough to pass.
    for (int i = 0; i < 5; ++i)
        seeds.insert(launchSeed(Options{}));
    EXPECT_GT(seeds.size(), 1u);
}

TEST(OptionsTest, ModesAreNumberedAsEnterMode) {
    const std::pair<const char*, int> modes[] = {
        {"classic", 0}, {"drag", 1}, {"drop", 2}, {"touchclear", 3}, {"hexagon", 4}};
    for (const auto& [name, number] : modes)
        EXPECT_EQ(modeNumber(name), number) << name;
    // The title screen has no mode name; the empty result lets a caller tell an unknown name from
    // mode 0.
    EXPECT_FALSE(modeNumber("title"));
}

TEST(OptionsTest, BadCommandLinesGiveOneLineAndStatus2) {
    const struct {
        std::vector<std::string> args;
        const char* named; // a word the message must contain
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--size", "640"}, "--size"},
        {{"--size", "0x1136"}, "--size"},
        {{"--size", "640x1136x2"}, "--size"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "soon"}, "--seconds"},
        // Times whose frames cannot be counted, or that are not times at all.
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e300"}, "--seconds"},
        {{"--seconds", "3.6e7"}, "--seconds"},
        {{"--seconds", "10000000.5"}, "--seconds"},
        {{"--seconds", "0x10"}, "--seconds"},
        {{"--mode", "chess"}, "--mode"},
        {{"--seed", "-3"}, "--seed"},
        {{"--assets", "/no/such/folder"}, "--assets"},
        {{"--trace"}, "--trace"},
    };
    // At 60 frames a second, 3.6e7 seconds would be 2,160,000,000 frames, more than a 32-bit int
    // holds (2,147,483,647). 10000000.5 is half a second over the limit and would round to
    // 10000000 as a float, so it is caught only if the limit is checked before narrowing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto parsed = parseOptions(c.args);
        // An assertion, not an expectation, since reading the wrong alternative would throw. It
        // also ends the whole test, so the cases after a wrongly accepted one do not run.
        ASSERT_TRUE(std::holds_alternative<OptionsExit>(parsed));
        const OptionsExit& exit = std::get<OptionsExit>(parsed);
        EXPECT_EQ(exit.status, 2);
        // Searches the whole text, so even a newline at its end fails.
        EXPECT_EQ(exit.text.find('\n'), std::string::npos) << exit.text;
        EXPECT_NE(exit.text.find(c.named), std::string::npos) << exit.text;
        EXPECT_LT(exit.text.size(), 120u) << exit.text;
    }
}

TEST(OptionsTest, SecondsUpToTheLongestRunAreAccepted) {
    for (const char* seconds : {"0", "1e-3", "3600", "1e7"}) {
        const auto parsed = parseOptions({"--seconds", seconds});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << seconds;
        EXPECT_EQ(std::get<Options>(parsed).seconds, std::stod(seconds));
    }
    // 10,000,000 seconds times 60 frames is 600,000,000, which fits an int. The float cast loses
    // nothing here, as whole numbers up to 2^24 (16,777,216) are exact.
    EXPECT_EQ(framesFor(static_cast<float>(kMaxDuration)), 600'000'000);
}

TEST(OptionsTest, HelpListsTheOptionsAndSucceeds) {
    const auto parsed = parseOptions({"--help"});
    ASSERT_TRUE(std::holds_alternative<OptionsExit>(parsed));
    EXPECT_EQ(std::get<OptionsExit>(parsed).status, 0);
    EXPECT_NE(std::get<OptionsExit>(parsed).text.find("--dump-state"), std::string::npos);
}

// Uses EXPECT because gtest's ASSERT macros work only in functions returning void. If the parse
// gives no help, the empty string lets the caller go on and fail on its own checks instead of
// throwing.
std::string helpText() {
    const auto parsed = parseOptions({"--help"});
    EXPECT_TRUE(std::holds_alternative<OptionsExit>(parsed));
    return std::holds_alternative<OptionsExit>(parsed) ? std::get<OptionsExit>(parsed).text : "";
}

TEST(OptionsTest, HelpNamesTheValuesAndTellsHowToPlay) {
    const std::string help = helpText();
    for (const char* shown : {"--size WxH",
                              "--seconds SECONDS",
                              "--script FILE",
                              "--trace FILE",
                              "--dump-state FILE",
                              "--screenshot FILE",
                              "--data-dir DIR",
                              "--assets DIR",
                              "--mode NAME",
                              "--seed N",
                              "--version",
                              "F11",
                              "~/.local/share/quarvos",
                              "closing the window",
                              "Alt+Enter",
                              "Ctrl+Q",
                              "Esc goes back",
                              "P pauses",
                              "M mutes",
                              "Enter or Space",
                              "game controller"})
        EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;
    // Placeholders naming a value's type would tell the player nothing. ":DIR" keeps its colon so
    // that the wanted "--data-dir DIR" does not match.
    for (const char* generic : {"TEXT", "FLOAT", "UINT", ":DIR", "NONNEGATIVE"})
        EXPECT_EQ(help.find(generic), std::string::npos) << generic << " in\n" << help;
}

TEST(OptionsTest, VersionIsOneLineAndSucceeds) {
    const auto parsed = parseOptions({"--version"});
    ASSERT_TRUE(std::holds_alternative<OptionsExit>(parsed));
    const OptionsExit& exit = std::get<OptionsExit>(parsed);
    EXPECT_EQ(exit.status, 0);
    EXPECT_EQ(exit.text, std::string("quarvos ") + QUARVOS_VERSION);
}

// roff text with its "\-" escapes undone.
std::string unescape(std::string text) {
    // Erasing the backslash leaves the dash, so "\-\-seed" becomes "--seed". Each pass removes one
    // backslash, which is why searching again from the start still ends.
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// The manual page is written by hand: it must describe exactly the options of the table.
TEST(OptionsTest, TheManualPageDescribesEveryOption) {
    std::ifstream in(QUARVOS_MAN_PAGE);
    ASSERT_TRUE(in) << QUARVOS_MAN_PAGE;
    // The options the page describes: the "--" words of its entry lines (.B and .BI).
    std::set<std::string> described;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 matches only at the start of the line. The space after the macro
        // keeps longer macro names that begin alike from matching.
        if (line.rfind(".B ", 0) != 0 && line.rfind(".BI ", 0) != 0) continue;
        std::istringstream words(unescape(line));
        for (std::string w; words >> w;) {
            // Drops the comma after an entry listing several spellings, so "--size," is stored as
            // "--size". Extracted words are never empty, so back() is valid.
            if (w.back() == ',') w.pop_back();
            if (w.rfind("--", 0) == 0) described.insert(w);
        }
    }
    // The options the help lists: every "--" followed by a lower-case name.
    const std::string help = helpText();
    std::set<std::string> listed;
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        std::size_t end = at + 2;
        // The cast matters: std::islower is undefined for negative values, which a plain char may
        // hold for non-ASCII text. For "--dump-state FILE" the scan stops at the space and yields
        // "--dump-state".
        while (end < help.size() &&
               (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-'))
            ++end;
        if (end > at + 2) listed.insert(help.substr(at, end - at));
    }
    // Without this floor, two empty sets would compare equal and the test would pass having
    // checked nothing.
    EXPECT_GT(listed.size(), 10u) << help;
    EXPECT_EQ(described, listed);
}

TEST(OptionsTest, LangTakesExactlyTheGamesLanguageCodes) {
    for (std::string_view code : kLanguageCodes) {
        const auto parsed = parseOptions({"--lang", std::string(code)});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << code;
        EXPECT_EQ(std::get<Options>(parsed).language, code);
    }
    // An empty language means the option was not given; an empty code on the command line is
    // refused below, so the two cannot be confused.
    EXPECT_EQ(std::get<Options>(parseOptions({})).language, "");
    // Locale names are for the system's choice; the option wants the code itself.
    for (const char* bad : {"de_DE", "pt", "EN", "xx", ""}) {
        const auto parsed = parseOptions({"--lang", bad});
        ASSERT_TRUE(std::holds_alternative<OptionsExit>(parsed)) << bad;
        EXPECT_EQ(std::get<OptionsExit>(parsed).status, 2);
        EXPECT_NE(std::get<OptionsExit>(parsed).text.find("--lang"), std::string::npos);
    }
    EXPECT_NE(helpText().find("--lang CODE"), std::string::npos);
}

} // namespace
} // namespace desktop
