#pragma once
// Automation scripts: one command a line (docs: automation.md). Coordinates stay on the
// 640 x 1136 design grid (y from the top) here; the driver maps them to the visible size.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace desktop {

struct Command {
    enum class Kind {
        Wait, // numbers[0] seconds
        Down, // numbers[0..1] x y
        Move,
        Up,
        Tap,
        Drag,    // numbers[0..3] x1 y1 x2 y2, numbers[4] seconds
        Key,     // text: the key name; a press and a release
        KeyDown, // text: the key name; one phase
        KeyUp,
        Pad,     // text: the controller button; a press and a release
        PadDown, // text: the controller button; one phase
        PadUp,
        Background,
        Foreground,
        FocusLost,
        FocusGained,
        Screenshot, // text: the file
        Dump,       // text: the file
        Quit,
    };
    Kind kind = Kind::Quit;
    int line = 0; // 1-based, for messages
    std::array<float, 5> numbers{};
    std::string text;
};

// The longest time a run or one script command may take, in seconds (about 116 days): its
// frames are counted in an int. Longer ones, or ones that are not numbers, cannot be run.
constexpr double kMaxDuration = 1e7;

// The longest script line, in bytes (room for a file name of the longest path).
constexpr std::size_t kMaxScriptLine = 8192;

// One line of a script (without its newline), numbered from 1: the command, or nullopt for a
// blank or comment line and for a bad line, which sets error to "script:LINE: message".
std::optional<Command> parseScriptLine(std::string_view line, int number, std::string& error);

// The commands of a whole script, or the first bad line as "script:LINE: message".
std::variant<std::vector<Command>, std::string> parseScript(std::string_view text);

// Frames of 1/60 s that a duration of 0 to kMaxDuration seconds spans.
int framesFor(float seconds);

} // namespace desktop
