/*
 * Turns the command line into an Options value, or into an exit status with the text to print.
 * CLI11 writes most values straight into the Options fields. The size, the seconds and the mode
 * are taken as text first, checked while CLI11 parses, and converted once parsing has succeeded,
 * by the same rules that checked them. Help, version and bad arguments leave the parser as
 * exceptions and come back as OptionsExit, so a caller sees either complete options or a reason to
 * stop.
 */
#include "desktop/Options.h"

#include "desktop/Script.h"
#include "engine/core/ParseFloat.h"
#include "game/app/Language.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <random>

namespace desktop {

namespace {

// The --mode names, in EnterMode order.
constexpr std::array<const char*, 5> kModeNames{"classic", "drag", "drop", "touchclear", "hexagon"};
constexpr int kMaxSide = 16384;

// The whole text must be one decimal number from 1 to kMaxSide. from_chars takes no leading space
// or plus sign, and the test on end refuses anything left over, so "640px" stops at the p and
// fails. "-5" parses but falls below 1, and a number too big for an int sets ec.
std::optional<int> side(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

// Splits at the first x, so "640x1136" gives 640 and 1136. In "640x1136x2" the right part is
// "1136x2", which side() refuses, and a missing number on either side reaches it as empty text and
// fails too.
std::optional<qe::Size> parseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = side(std::string_view(text).substr(0, x));
    const auto h = side(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return qe::Size(static_cast<float>(*w), static_cast<float>(*h));
}

// Seconds of game time that can be run: a plain number from 0 to kMaxDuration (no NaN, no
// infinity, nothing that overflows the frame count).
std::optional<double> parseSeconds(std::string_view text) {
    const std::optional<qe::ParsedDouble> parsed = qe::parseDouble(text);
    // The length test refuses trailing text such as "5s". Writing !(value >= 0) instead of value <
    // 0 also catches NaN, for which every ordered comparison is false. Both 0 and kMaxDuration
    // itself pass.
    if (!parsed || parsed->length != text.size() || !(parsed->value >= 0) ||
        parsed->value > kMaxDuration)
        return std::nullopt;
    return parsed->value;
}

// A validator that checks without adding its name to the value's name in the help.
CLI::Validator quiet(CLI::Validator v) {
    v.description("");
    return v;
}

constexpr const char* kHelpFooter =
    "Playing: the mouse is your finger (press, drag, release); a touch screen works too.\n"
    "Keys: arrows and Tab move the focus between buttons, Enter or Space presses it.\n"
    "Esc goes back, or pauses and resumes a game; P pauses and resumes; M mutes and\n"
    "unmutes music and effects. F11 or Alt+Enter switches full screen on and off;\n"
    "Ctrl+Q quits. Classic: 1 to 9 and 0 choose the speed on its start screen; Left and\n"
    "Right move, Up or X rotates, Down held drops faster, Space drops. Drop: Left and\n"
    "Right shift the line, Down or Space drops it. Drag and Hexagon: 1, 2, 3 or Tab\n"
    "pick a piece, the arrows move it, Enter or Space puts it down, Esc puts it back.\n"
    "Touch-clear: the arrows move the cursor, Enter or Space taps. A game controller:\n"
    "D-pad or left stick as the arrows, A as Enter, B as Esc, Start as P, the shoulder\n"
    "buttons as Tab. The game pauses when its window loses the focus.\n"
    "Quit by closing the window; scores and settings are kept as they change, in\n"
    "$XDG_DATA_HOME/quarvos (by default ~/.local/share/quarvos) unless --data-dir says\n"
    "otherwise. With --headless the game runs without a window, as the test driver\n"
    "described in the manual page quarvos(6).";

// CLI11's messages may span lines; the contract is one line.
std::string oneLine(std::string text) {
    // Newlines become spaces first, so that a message ending in a newline ends in a space, which
    // the loop below then trims.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

unsigned launchSeed(const Options& options) {
    // Tests whether a seed was given, not its value, so --seed 0 in a window deals from 0 and not
    // from a random seed.
    if (options.seed) return *options.seed;
    if (options.headless) return 0;
    return std::random_device{}();
}

// The number is the name's position in kModeNames, so "drop" gives 2. Reordering that array
// changes which mode a name starts.
std::optional<int> modeNumber(const std::string& name) {
    const auto it = std::find(kModeNames.begin(), kModeNames.end(), name);
    if (it == kModeNames.end()) return std::nullopt;
    return static_cast<int>(it - kModeNames.begin());
}

std::variant<Options, OptionsExit> parseOptions(const std::vector<std::string>& args) {
    Options o;
    // These hold the raw text until the parse has succeeded. CLI11 keeps references to them and to
    // the fields of o, so they must all live until app.parse returns.
    std::string size, mode;
    std::string seconds;
    CLI::App app{"Quarvos, a block-puzzle game; also its test and demo driver.", "quarvos"};
    app.add_flag("--headless", o.headless, "no window and no audio device; 1/60 s per frame");
    // A CLI11 validator accepts by returning an empty string; other text becomes the error
    // message. This one only tests the value, and the conversion is repeated after the parse.
    app.add_option("--size", size, "visible size in pixels")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& s) { return parseSize(s) ? "" : "expected WxH, e.g. 640x1136"; }, ""));
    app.add_option("--seconds", seconds, "stop after this much game time")
        ->type_name("SECONDS")
        ->check(CLI::Validator(
            [](std::string& s) {
                return parseSeconds(s) ? ""
                                       : "expected a number of seconds from 0 to " +
                                             std::to_string(static_cast<long>(kMaxDuration));
            },
            ""));
    app.add_option("--script", o.script, "commands to run, - for standard input")
        ->type_name("FILE");
    app.add_option("--trace", o.trace, "write one line per event here")->type_name("FILE");
    app.add_option("--dump-state", o.dumpState, "write the state JSON here at exit")
        ->type_name("FILE");
    app.add_option("--screenshot", o.screenshot, "write the last frame as PNG here at exit")
        ->type_name("FILE");
    // No check here: checkFiles in Program.cpp looks at this folder later and lets one pass that
    // does not exist yet.
    app.add_option("--data-dir", o.dataDir, "folder of the scores and settings")->type_name("DIR");
    app.add_option("--assets", o.assets, "folder of the game's pictures, sounds and font")
        ->type_name("DIR")
        ->check(quiet(CLI::ExistingDirectory));
    app.add_option("--mode", mode, "start on this mode's start screen")
        ->type_name("NAME")
        ->check(CLI::IsMember(std::vector<std::string>(kModeNames.begin(), kModeNames.end())));
    // The target is an optional, which stays empty without the option; launchSeed relies on that
    // to tell the two cases apart.
    app.add_option("--seed", o.seed, "seed of the game's random generator")->type_name("N");
    app.add_option("--lang", o.language, "speak this language instead of the system's")
        ->type_name("CODE")
        ->check(
            CLI::IsMember(std::vector<std::string>(kLanguageCodes.begin(), kLanguageCodes.end())));
    app.set_version_flag("--version", std::string("quarvos ") + QUARVOS_VERSION,
                         "print the version and exit");
    app.footer(kHelpFooter);
    app.add_flag("--verbose", o.verbose,
                 "write debug lines on standard error too (or set QUARVOS_LOG=debug)");

    // CLI11 wants the arguments in reverse order, without the program name.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The order of the handlers matters: CLI11's help and version exceptions derive from
    // ParseError, so catching that first would turn both into status 2.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return OptionsExit{0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return OptionsExit{0, e.what()};
    } catch (const CLI::ParseError& e) {
        return OptionsExit{2, "quarvos: " + oneLine(e.what())};
    }
    // An empty string means the option was not given, since the validator refuses an empty size.
    if (!size.empty()) o.size = parseSize(size);
    if (app.count("--seconds")) o.seconds = parseSeconds(seconds);
    // modeNumber cannot return nullopt here, because the option's check accepts only names from
    // the same kModeNames. Without --mode, startMode keeps its -1.
    if (!mode.empty()) o.startMode = *modeNumber(mode);
    return o;
}

} // namespace desktop
