#include "modes/classic/ClassicRules.h"

#include "app/SquareBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace classic {

namespace {

struct Cell {
    int row, col;
};

struct ShapeDef {
    std::array<Cell, 4> cells;
    Rgb orbit;
};

constexpr std::array<ShapeDef, kShapeCount> kShapes{{
    {{{{3, 0}, {2, 0}, {2, 1}, {2, 2}}}, {0, 133, 255}},   // J
    {{{{3, 1}, {3, 2}, {2, 0}, {2, 1}}}, {0, 222, 76}},    // S
    {{{{3, 2}, {2, 0}, {2, 1}, {2, 2}}}, {255, 127, 42}},  // L
    {{{{3, 1}, {2, 0}, {2, 1}, {2, 2}}}, {175, 128, 255}}, // T
    {{{{3, 0}, {3, 1}, {3, 2}, {3, 3}}}, {105, 228, 255}}, // I
    {{{{3, 0}, {3, 1}, {2, 0}, {2, 1}}}, {255, 222, 24}},  // O
    {{{{3, 0}, {3, 1}, {2, 1}, {2, 2}}}, {255, 78, 79}},   // Z
}};

bool inWell(int row, int col) {
    return row >= 0 && row < kWellRows && col >= 0 && col < kWellCols;
}

int wellAt(const WellGrid& w, int row, int col) {
    return w[static_cast<std::size_t>(wellIndex(row, col))];
}

} // namespace

BoxGrid shapeGrid(int shapeType) {
    BoxGrid g{};
    for (const Cell& c : kShapes[static_cast<std::size_t>(shapeType)].cells)
        g[static_cast<std::size_t>(boxIndex(c.row, c.col))] = shapeType + 1;
    return g;
}

std::optional<Rgb> orbitColour(int shapeType) {
    if (shapeType < 0 || shapeType >= kShapeCount) return std::nullopt;
    return kShapes[static_cast<std::size_t>(shapeType)].orbit;
}

BoxGrid quarterTurn(const BoxGrid& grid, int clock) {
    BoxGrid turned{};
    for (int r = 0; r < kBoxSide; ++r)
        for (int c = 0; c < kBoxSide; ++c)
            turned[static_cast<std::size_t>(boxIndex(r, c))] =
                clock == 1 ? grid[static_cast<std::size_t>(boxIndex(3 - c, r))]
                           : grid[static_cast<std::size_t>(boxIndex(c, 3 - r))];
    return turned;
}

BoxGrid trim(BoxGrid g) {
    return trimToTopLeft<kBoxSide>(g);
}

BoxGrid rotate(const BoxGrid& grid, int clock) {
    return trim(quarterTurn(grid, clock));
}

Piece randomPiece(int clock) {
    Piece p;
    p.shapeType = std::rand() % kShapeCount;
    p.grid = shapeGrid(p.shapeType);
    const int turns = std::rand() % 3;
    for (int i = 0; i < turns; ++i)
        p.grid = rotate(p.grid, clock);
    return p;
}

Point cellOrigin(int row, int col) {
    return {static_cast<float>(col) * kCellPitch + kWellBorder,
            static_cast<float>(row) * kCellPitch + kWellBorder};
}

Point boxCellOrigin(int row, int col) {
    return {static_cast<float>(col) * kCellPitch, static_cast<float>(row) * kCellPitch};
}

Point centredPosition(Point target, const BoxGrid& values, float cellW, float cellH, float scale) {
    float sx = 0, sy = 0;
    int n = 0;
    for (int i = 0; i < kBoxCells; ++i) {
        if (values[static_cast<std::size_t>(i)] <= 0) continue;
        const Point o = boxCellOrigin(i / kBoxSide, i % kBoxSide);
        sx += o.x + cellW / 2;
        sy += o.y + cellH / 2;
        ++n;
    }
    if (n == 0) return target;
    const auto count = static_cast<float>(n);
    return {target.x - sx / count * scale, target.y - sy / count * scale};
}

bool fits(const WellGrid& well, const BoxGrid& piece, int col, int row) {
    for (int r = 0; r < kBoxSide; ++r) {
        for (int c = 0; c < kBoxSide; ++c) {
            if (piece[static_cast<std::size_t>(boxIndex(r, c))] <= 0) continue;
            const int wr = row + r, wc = col + c;
            if (!inWell(wr, wc) || wellAt(well, wr, wc) != 0) return false;
        }
    }
    return true;
}

void land(WellGrid& well, const BoxGrid& piece, int col, int row) {
    for (int i = 0; i < kBoxCells; ++i) {
        const int v = piece[static_cast<std::size_t>(i)];
        const int wr = row + i / kBoxSide, wc = col + i % kBoxSide;
        if (v > 0 && inWell(wr, wc)) well[static_cast<std::size_t>(wellIndex(wr, wc))] = v;
    }
}

std::vector<int> markFullRows(WellGrid& well) {
    std::vector<int> full;
    for (int r = 0; r < kWellRows; ++r) {
        int count = 0;
        for (int c = 0; c < kWellCols; ++c)
            count += wellAt(well, r, c) > 0;
        if (count == 0) break;
        if (count < kWellCols) continue;
        full.push_back(r);
        for (int c = 0; c < kWellCols; ++c)
            well[static_cast<std::size_t>(wellIndex(r, c))] = kClearingValue;
    }
    return full;
}

void compact(WellGrid& well) {
    const auto row = [&well](int r) { return well.begin() + wellIndex(r, 0); };
    for (int j = 0; j < kWellRows; ++j) {
        if (wellAt(well, j, 0) != kClearingValue) continue;
        int k = j + 1;
        while (k < kWellRows && wellAt(well, k, 0) == kClearingValue)
            ++k;
        if (k < kWellRows) {
            std::copy(row(k), row(k) + kWellCols, row(j));
            std::fill(row(k), row(k) + kWellCols, kClearingValue);
        } else {
            std::fill(row(j), row(j) + kWellCols, 0);
        }
    }
}

float startDropInterval(int level) {
    return static_cast<float>(1.0 - 0.1 * (level - 1));
}

bool addRow(Speed& speed) {
    const float p = speed.barPercent + static_cast<float>(10.0 / speed.level);
    if (p <= 100) {
        speed.barPercent = p;
        return false;
    }
    speed.barPercent = 0;
    ++speed.level;
    speed.dropInterval = std::max(kFastestDrop, static_cast<float>(speed.dropInterval - 0.1));
    return true;
}

std::optional<std::array<Point, kControlCount>>
controlPlaces(int scheme, float w, float h, float strip, float wellBottom, float buttonHeight) {
    const Point off{-w, -h};
    const Point lowLeft{0, wellBottom}, highLeft{0, wellBottom + buttonHeight};
    const Point lowRight{w - strip, wellBottom}, highRight{w - strip, wellBottom + buttonHeight};
    switch (scheme) {
    case 0: // left, right, down, second down, rotate
        return std::array<Point, kControlCount>{lowLeft, lowRight, highRight, off, highLeft};
    case 1:
        return std::array<Point, kControlCount>{off, off, lowLeft, lowRight, off};
    default:
        return std::nullopt;
    }
}

Gesture gestureOf(float dx, float dy, float s) {
    if (std::fabs(dx) >= 40 * s) return dx < 0 ? Gesture::StepLeft : Gesture::StepRight;
    if (dy < 0 && std::fabs(dy) >= 120 * s) return Gesture::Swipe;
    return Gesture::Rest;
}

bool isTap(Point start, Point end, float s) {
    return std::fabs(end.x - start.x) < 40 * s && std::fabs(end.y - start.y) < 40 * s;
}

} // namespace classic
