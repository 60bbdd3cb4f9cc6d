#pragma once
// The board of a dragging mode as its game screen drives it: a shadow while a piece is dragged,
// placing a piece, and the fit test of the game over. The Drag and Hexagon boards implement it.

#include "engine/core/Sprite.h"
#include "modes/drag/TrayPieceSprite.h"

#include <nlohmann/json.hpp>

class TrayBoard : public qe::Sprite {
public:
    // Shows the shadow of the piece (drawn at the board's scale) at its current place, whole or
    // not at all; true when it was shown.
    virtual bool prepare(TrayPieceSprite* piece) = 0;
    // Takes the piece's cells where prepare just showed them and starts clearing full lines;
    // true when a line was full. Call only right after prepare returned true for the same place.
    virtual bool setQuarvos(TrayPieceSprite* piece) = 0;
    // Whether the piece fits anywhere on the board as it is now.
    virtual bool isPutWithQuarvos(TrayPieceSprite* piece) = 0;
    // The cell values for the state dump, row 0 first.
    virtual nlohmann::json cellsState() const = 0;

protected:
    TrayBoard() = default;
};
