#pragma once
// The command line of the desktop program (docs: automation.md).

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    std::optional<qe::Size> size;                              // --size WxH
    std::optional<double> seconds;                             // --seconds T, game time
    std::string script;                                        // "-" is standard input; empty: none
    std::string trace, dumpState, screenshot, dataDir, assets; // empty: not given
    int startMode = -1;           // --mode as EnterMode; -1 the title screen
    std::optional<unsigned> seed; // --seed N; not given: see launchSeed
    std::string language;         // --lang CODE; empty: the system's languages decide
    bool verbose = false;         // --verbose: debug lines on standard error too
};

// The program ends at once: help (status 0, text for standard output) or a bad command line
// (status 2, one line for standard error).
struct OptionsExit {
    int status;
    std::string text;
};

std::variant<Options, OptionsExit> parseOptions(const std::vector<std::string>& args);

// The seed a launch deals from: --seed when given; otherwise 0 for a headless run (the
// automation contract's default) and a new one from the system's entropy in a window, so that
// every launch deals new games.
unsigned launchSeed(const Options& options);

// EnterMode of a --mode name ("classic" 0 ... "hexagon" 4), nullopt for other names.
std::optional<int> modeNumber(const std::string& name);

} // namespace desktop
