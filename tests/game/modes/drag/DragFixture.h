#pragma once
// The tray fixture with the Drag mode's pictures: 60 x 60 cells on a 626-unit board,
// g_nEnterMode = 1.

#include "tests/game/modes/tray/TrayFixture.h"

namespace dragtest {

using traytest::kFrame;
inline constexpr float kCell = 60;

class DragFixture : public traytest::TrayFixture {
protected:
    DragFixture()
        : TrayFixture({kModeDrag,
                       "cellDragMode",
                       {kCell, kCell},
                       {0, 1, 2, 4, 5, 7, 11, 12, 14, 15, 17, 20, 21, 22, 23, 24},
                       "bgDragMode.png",
                       {626, 626},
                       "DragModeFrame"}) {}
};

} // namespace dragtest
