#pragma once
// Automation scripts: one command a line (docs: automation.md). Coordinates stay on the
// 640 x 1136 design grid (y from the top) here; the driver maps them to the visible size.

#include <array>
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
        Drag, // numbers[0..3] x1 y1 x2 y2, numbers[4] seconds
        Key,  // text: the key name
        Background,
        Foreground,
        Screenshot, // text: the file
        Dump,       // text: the file
        Quit,
    };
    Kind kind = Kind::Quit;
    int line = 0; // 1-based, for messages
    std::array<float, 5> numbers{};
    std::string text;
};

// The commands of a whole script, or the first bad line as "script:LINE: message".
std::variant<std::vector<Command>, std::string> parseScript(std::string_view text);

// Reads a script file ("-" is standard input); false with a one-line reason if it cannot.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Frames of 1/60 s that a duration in seconds spans.
int framesFor(float seconds);

} // namespace desktop
