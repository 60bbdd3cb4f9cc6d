/*
 * Turns script text into Commands, one line at a time. parseScriptLine skips blank and comment
 * lines and puts the line number on messages; parseLine finds the first word in kSyntax and lets
 * that row decide which arguments must follow. parseScript repeats this over a whole text and
 * stops at the first bad line. A nullopt stands for both a skipped and a bad line, so callers have
 * to look at the error text to tell them apart.
 */
#include "desktop/Script.h"

#include "engine/core/KeyNames.h"
#include "engine/core/ParseFloat.h"

#include <cmath>

namespace desktop {

namespace {

using Kind = Command::Kind;

// A row drives the parsing of its command. The count of numbers must not exceed the five slots of
// Command::numbers. A text argument is treated as a file name unless parseLine lists the kind as
// keyed or padded.
struct Syntax {
    const char* name;
    Kind kind;
    int numbers;    // how many numbers follow
    bool takesText; // the rest of the line is one argument (a file or key name)
};

constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, 1, false},
    {"down", Kind::Down, 2, false},
    {"move", Kind::Move, 2, false},
    {"up", Kind::Up, 2, false},
    {"tap", Kind::Tap, 2, false},
    {"drag", Kind::Drag, 5, false},
    {"key", Kind::Key, 0, true},
    {"keydown", Kind::KeyDown, 0, true},
    {"keyup", Kind::KeyUp, 0, true},
    {"pad", Kind::Pad, 0, true},
    {"paddown", Kind::PadDown, 0, true},
    {"padup", Kind::PadUp, 0, true},
    {"background", Kind::Background, 0, false},
    {"foreground", Kind::Foreground, 0, false},
    {"focus-lost", Kind::FocusLost, 0, false},
    {"focus-gained", Kind::FocusGained, 0, false},
    {"screenshot", Kind::Screenshot, 0, true},
    {"dump", Kind::Dump, 0, true},
    {"quit", Kind::Quit, 0, false},
};

// The carriage return is included so that lines ending in CR LF parse like the others.
constexpr const char* kSpace = " \t\r";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    // Needed for a text of nothing but spaces: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Splits off the first word of s.
std::string_view nextWord(std::string_view& s) {
    s = trim(s);
    const auto end = s.find_first_of(kSpace);
    const std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

// The whole word has to be a finite number, so "10px" and an infinity are refused; out is then
// left as it was.
bool parseNumber(std::string_view word, float& out) {
    const std::optional<qe::ParsedFloat> parsed = qe::parseFloat(word);
    if (!parsed || parsed->length != word.size() || !std::isfinite(parsed->value)) return false;
    out = parsed->value;
    return true;
}

// The message for a bad line, empty if the line is good.
std::string parseLine(std::string_view rest, Command& out) {
    const std::string_view name = nextWord(rest);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (name == s.name) syntax = &s;
    if (!syntax) return "unknown command '" + std::string(name) + "'";
    out.kind = syntax->kind;
    // Built only for a bad line: a good one allocates nothing.
    auto usage = [&] {
        return std::string(name) + " takes " + std::to_string(syntax->numbers) +
               (syntax->numbers == 1 ? " number" : " numbers");
    };
    for (int i = 0; i < syntax->numbers; ++i) {
        const std::string_view word = nextWord(rest);
        if (word.empty()) return usage();
        if (!parseNumber(word, out.numbers[static_cast<std::size_t>(i)]))
            return "'" + std::string(word) + "' is not a number";
    }
    rest = trim(rest);
    const bool keyed =
        out.kind == Kind::Key || out.kind == Kind::KeyDown || out.kind == Kind::KeyUp;
    const bool padded =
        out.kind == Kind::Pad || out.kind == Kind::PadDown || out.kind == Kind::PadUp;
    if (syntax->takesText) {
        const char* what = keyed ? "a key name" : padded ? "a controller button" : "a file name";
        if (rest.empty()) return std::string(name) + " needs " + what;
        // Names are checked while parsing, so a misspelled key is found by the check of the script
        // and not in the middle of a run.
        if ((keyed && !qe::isKeyName(rest)) || (padded && !qe::isPadButton(rest)))
            return "'" + std::string(rest) + "' is not " + what;
        // The trimmed rest is taken as a whole, so a file name may contain spaces.
        out.text = rest;
    } else if (!rest.empty()) {
        // "wait 1 2" gives "wait takes 1 number, more given", while "quit now" gives "quit takes
        // no arguments".
        return syntax->numbers ? usage() + ", more given"
                               : std::string(name) + " takes no arguments";
    }
    const bool timed = out.kind == Kind::Wait || out.kind == Kind::Drag;
    // Wait keeps its duration in slot 0 and Drag in slot 4. The value is read for the other kinds
    // too, but timed keeps it from being used.
    const float duration = out.numbers[out.kind == Kind::Wait ? 0 : 4];
    if (timed && duration < 0) return "a duration cannot be negative";
    if (timed && duration > kMaxDuration)
        return "a duration cannot be longer than " +
               std::to_string(static_cast<long>(kMaxDuration)) + " seconds";
    return {};
}

} // namespace

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is one and 0.005 s is none. The longest
// duration gives 600 million frames, which fits a 32-bit int.
int framesFor(float seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

std::optional<Command> parseScriptLine(std::string_view text, int number, std::string& error) {
    const std::string_view line = trim(text);
    if (line.empty() || line.front() == '#') return std::nullopt;
    Command c;
    c.line = number;
    // Measured on the untrimmed text, but after the test for comments, so a comment may be longer
    // than the limit.
    if (text.size() > kMaxScriptLine) {
        error = "script:" + std::to_string(number) + ": longer than " +
                std::to_string(kMaxScriptLine) + " bytes";
        return std::nullopt;
    }
    if (std::string message = parseLine(line, c); !message.empty()) {
        error = "script:" + std::to_string(number) + ": " + message;
        return std::nullopt;
    }
    return c;
}

std::variant<std::vector<Command>, std::string> parseScript(std::string_view text) {
    std::vector<Command> commands;
    // Blank and comment lines count too, so the numbers match those in an editor. A newline at the
    // very end starts no further line: "quit\n" is one line.
    for (int number = 1; !text.empty(); ++number) {
        const auto end = text.find('\n');
        std::string error;
        auto command = parseScriptLine(text.substr(0, end), number, error);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!error.empty()) return error;
        if (command) commands.push_back(std::move(*command));
    }
    return commands;
}

} // namespace desktop
