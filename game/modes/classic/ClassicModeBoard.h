#pragma once
// The Classic mode's well: the frame picture "bgClassicMode.png" holding 21 x 10 background
// cells, the four fall-path markers, 21 x 10 live cells and the falling piece, in board units
// (cell (r, c) at (40 c + 10, 40 r + 10), row 0 at the bottom). It runs the automatic drop,
// lands pieces, clears full rows (10 points each, with the speed bar and level), repeats held
// controls and ends the game when a new piece does not fit.
//
// The screen hands it the previews, the speed label and bar, and its pause menu, whose enabled
// flag means "the game is running": drops (automatic, soft and hard) happen only while it is
// enabled; left, right and rotate steps are not gated by it.
//
// Timers, all on the board except the markers' follower on the falling piece: "autoDrop" every
// dropInterval, "autoTouchDrop" every 0.1 s while the screen asks for it, "controlTetmino" every
// repeatInterval while a control is held.

#include "app/CellSprite.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "modes/classic/ClassicRules.h"
#include "modes/classic/TetminosSprite.h"

#include <array>
#include <nlohmann/json.hpp>

namespace qe {
class Label;
class Menu;
class ProgressBar;
} // namespace qe

class ClassicModeBoard : public qe::Sprite {
public:
    // Null when a picture is missing. Places itself at (W / 2, getY(950) - 79.5 s) with anchor
    // (0.5, 0) and scale s = min(W / 640, H / 1136).
    static ClassicModeBoard* create();

    // Once, after the opening: enables the pause menu, spawns the first piece, adds it, starts
    // the markers' follower and the automatic drop at the speed of g_nLevel.
    void start();
    // The next piece from the first preview; the previews move up and the last is new. Ends the
    // game (result screen) when the new piece does not fit. Held controls stop acting.
    void nextTetminos();
    void autoDrop(float dt);
    // The held-finger drop of the touch scheme: holds the down control and drops one row.
    void autoTouchDrop(float dt);
    // Whether the falling piece's proposal fits in the well.
    bool isPossible() const;
    // Lands the falling piece, clears full rows and spawns the next piece.
    void fromTetminosToBoard();
    // Marks the full rows with their effect, sound and reward; true when one was full.
    bool isRemoveSames();
    // The reward for one full row: 10 points and the speed bar.
    void addScore();
    // The touch scheme's hard drop: the piece slides to the lowest free place (still falling),
    // or lands at once if it cannot go down at all.
    void finalDrop();
    // The repeat of the held control.
    void controlTetmino(float dt);
    // One step of a held control; the next step comes after 0.1 s, or after 0.01 s when blocked.
    void onLeft();
    void onRight();
    void onRotate();
    // Commits and animates the falling piece's proposal when it fits; false when it does not.
    bool commitIfPossible();
    // (Re)schedules controlTetmino at the interval when it differs from repeatInterval.
    void changeTimePrepare(float interval);

    // The screen's timers on the board.
    void scheduleTouchDrop();
    void unscheduleTouchDrop();
    bool isTouchDropScheduled() const;
    void unscheduleControl();
    bool isControlScheduled() const;

    // The state dump's parts: the live cells' values row 0 first, the falling piece.
    nlohmann::json wellState() const;
    nlohmann::json pieceState() const;

    // The previews' centres in the preview panel's space, next piece first.
    static constexpr std::array<qe::Vec2, 3> kPreviewCentres{{{70, 380}, {70, 230}, {70, 80}}};
    // Created by the screen, shown in its preview panel; next piece first.
    std::array<TetminosSprite*, 3> previews{};
    // Held from creation, before start adds it to the board.
    qe::RefPtr<TetminosSprite> curTetminos;
    // Index row * 10 + col; children of the board.
    std::array<CellSprite*, classic::kWellCells> cells{};
    float dropInterval = 1;
    qe::Label* speedLabel = nullptr;
    qe::ProgressBar* speedBar = nullptr;
    int heldControl = classic::ControlNone;
    // Pieces spawned so far: a touch keeps the count to know on whose turn it began.
    int spawns = 0;
    float repeatInterval = classic::kRepeatRetry;
    qe::Menu* pauseMenu = nullptr;

private:
    ClassicModeBoard() = default;
    bool init();
    bool running() const;
    classic::WellGrid values() const;
    // Shows the values on the cells that differ.
    void show(const classic::WellGrid& values);
    // One row down, landing the piece when it cannot go; only while the game runs.
    void softDropStep();
    // A held left, right or rotate step: the proposal is already made.
    void controlStep();
    void scheduleAutoDrop();
    void rowEffect(int row);
    void gameOver();
};
