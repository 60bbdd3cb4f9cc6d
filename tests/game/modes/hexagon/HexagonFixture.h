#pragma once
// The tray fixture with the Hexagon mode's pictures: 70 x 80 cells on a 644 x 574 board,
// g_nEnterMode = 4.

#include "modes/hexagon/HexagonRules.h"
#include "tests/game/modes/tray/TrayFixture.h"

namespace hexagontest {

using traytest::kFrame;
inline constexpr float kCellW = hexagon::kCellWidth;
inline constexpr float kCellH = hexagon::kCellHeight;

class HexagonFixture : public traytest::TrayFixture {
protected:
    HexagonFixture()
        : TrayFixture({kModeHexagon,
                       "cellHexagonMode",
                       {kCellW, kCellH},
                       {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24},
                       "bgHexagonMode.png",
                       {644, 574},
                       "HexagonModeFrame"}) {}
};

} // namespace hexagontest
