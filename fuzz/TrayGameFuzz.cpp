// The tray modes' saved-game reader (tray::fromJson) on any JSON, for Drag's board and
// Hexagon's: it never crashes, names a problem whenever it refuses a game, and a game it accepts
// writes out as one it accepts again and plays its pending moves to the end.

#include "modes/drag/DragRules.h"
#include "modes/hexagon/HexagonRules.h"
#include "modes/tray/TraySavedGame.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tray::Rules drag = drag::trayRules();
    static const tray::Rules hexagon =
        hexagon::trayRules(hexagon::kCellWidth, hexagon::kCellHeight);
    const nlohmann::json saved = nlohmann::json::parse(data, data + size, nullptr, false);
    if (saved.is_discarded()) return 0;
    for (const tray::Rules* rules : {&drag, &hexagon}) {
        std::string problem;
        const std::optional<tray::State> state = tray::fromJson(saved, *rules, problem);
        if (!state) {
            if (problem.empty()) __builtin_trap();
            continue;
        }
        std::string again;
        if (!tray::fromJson(tray::toJson(*state, *rules), *rules, again)) __builtin_trap();
        tray::State played = *state;
        played.timeline.now += 10;
        while (const std::optional<tray::Move> due = played.timeline.takeDue())
            played = tray::apply(played, *due, *rules).state;
        if (played.phase == tray::Phase::Settling) __builtin_trap();
    }
    return 0;
}
