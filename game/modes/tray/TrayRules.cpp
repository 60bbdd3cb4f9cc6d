#include "modes/tray/TrayRules.h"

#include <cmath>

namespace tray {

Point boardPointUnder(Point piecePos, Point boardOrigin, float boardScale, Point pieceCellPos,
                      Point half) {
    return {(piecePos.x - boardOrigin.x) / boardScale + pieceCellPos.x + half.x,
            (piecePos.y - boardOrigin.y) / boardScale + pieceCellPos.y + half.y};
}

float holdAbove(float reach, float scale) {
    return reach - kHoldAbove >= kLowestFinger ? kHoldAbove : kHoldAbove * scale;
}

void clearShadow(std::span<int> board) {
    for (int& v : board)
        if (v > 9) v = 0;
}

bool castShadow(std::span<int> board, std::span<const ShadowCell> cells) {
    clearShadow(board);
    for (const ShadowCell& cell : cells) {
        if (!cell.boardCell || board[static_cast<std::size_t>(*cell.boardCell)] > 0) {
            clearShadow(board);
            return false;
        }
        board[static_cast<std::size_t>(*cell.boardCell)] = cell.colour + kShadowOffset;
    }
    return true;
}

std::optional<int> slotForTouch(Point p, std::span<const Point> slotCentres,
                                std::span<const bool> hidden, float radius) {
    for (std::size_t i = 0; i < slotCentres.size(); ++i) {
        if (hidden[i]) continue;
        if (std::hypot(p.x - slotCentres[i].x, p.y - slotCentres[i].y) < radius)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool isSetUsedUp(std::span<const int> available) {
    for (int a : available)
        if (a != 0) return false;
    return true;
}

Point centredPosition(Point target, std::span<const int> values, std::span<const Point> origins,
                      float halfW, float halfH, float scale) {
    float sx = 0, sy = 0;
    int n = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 1) continue;
        sx += origins[i].x + halfW;
        sy += origins[i].y + halfH;
        ++n;
    }
    if (n == 0) return target;
    const float count = static_cast<float>(n);
    return {target.x - sx / count * scale, target.y - sy / count * scale};
}

} // namespace tray
