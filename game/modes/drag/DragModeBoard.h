#pragma once
// The Drag mode's 10 x 10 board: a background picture, a frame and 100 cells in board units
// (the board's unscaled space, origin at its lower-left corner: cell (r, c) at
// ((w + 2) c + 4, (h + 2) r + 4) for w x h cell pictures). Cell values: 0 empty, 1..7 placed,
// colour + 10 a shadow. Full rows and columns clear over 0.5..1.4 s after a placement, 10 points
// to g_nScore per cleared cell as it clears (a crossing cell clears twice).
//
// The effect positions assume 60 x 60 cell pictures (centre = cellSize * index + 34).

#include "modes/drag/TrayBoard.h"

#include <array>
#include <vector>

class DragModeBoard : public TrayBoard {
public:
    // Null when "bgDragMode.png" or a cell picture is missing. Places itself at
    // (W / 2, getY(510)) with the RatioMin scale.
    static DragModeBoard* create();
    ~DragModeBoard() override;

    // Removes the shadow: every value above 9 back to 0.
    void refresh();
    bool prepare(TrayPieceSprite* piece) override;
    bool setQuarvos(TrayPieceSprite* piece) override;
    bool isPutWithQuarvos(TrayPieceSprite* piece) override;
    nlohmann::json cellsState() const override;

    // The cell whose box (board units, edges inside) holds point; null in a gap, outside the
    // grid, or on a marked cell.
    CellSprite* getCellWithPos(qe::Vec2 point) const;
    // The placing flash over a cell: frames 20..24, 0.1 s each, then gone.
    void putEffect(CellSprite* cell);
    // Clears every full row and column (delayed sweeps), plays "eliminate.mp3"; true when a
    // line was full.
    bool isEliminate();
    // The clearing flash of one cell starting after delay seconds, with "success.mp3" and the
    // particles of its colour.
    void eliminateEffect(int row, int col, int colour, float delay);
    // Particles "pub<colour>.plist" at the cell's centre for colours 1..7, gone after 5 s.
    void showParticle(int row, int col, int colour);

    // Index row * 10 + col (owned: the creation reference of each is given back on destruction).
    std::array<CellSprite*, drag::kBoardCells> cells{};
    // Grid pitch: the cell picture's width + 2, truncated.
    int cellSize = 0;

private:
    DragModeBoard() = default;
    bool init();
    drag::BoardGrid values() const;
    // Shows values on the cells that differ.
    void show(const drag::BoardGrid& values);
    // The board cells under the piece's occupied cells (none where getCellWithPos has none).
    std::vector<drag::ShadowCell> cellsUnder(const TrayPieceSprite* piece) const;
    qe::Vec2 cellCentre(int row, int col) const;
};
