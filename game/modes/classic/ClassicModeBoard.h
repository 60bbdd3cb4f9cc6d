#pragma once
// The Classic mode's well, a view of the game: the frame picture "bgClassicMode.png" holding
// 21 x 10 background cells, the four fall-path markers, 21 x 10 live cells and the falling
// piece, in board units (cell (r, c) at (40 c + 10, 40 r + 10), row 0 at the bottom). It holds
// no game state: it plays each move's effects (the piece gliding, a landing with its cleared
// rows, the speed bar and level, the next piece and the previews, the end of the game) and runs
// the timers of the input state that make the repeats of a held control into moves.
//
// The screen hands it the previews, the speed label and bar, and `make`, which applies a move to
// the game and plays its effects here.
//
// Timers, all on the board except the markers' follower on the falling piece: "autoTouchDrop"
// every 0.1 s while the screen asks for it, "controlTetmino" every repeatInterval while a
// control is held. The automatic drop is a timed move of the game (classic::AutoDrop).

#include "app/CellSprite.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "modes/classic/ClassicRules.h"
#include "modes/classic/TetminosSprite.h"

#include <array>
#include <functional>

namespace qe {
class Label;
class ProgressBar;
} // namespace qe

class ClassicModeBoard : public qe::Sprite {
public:
    // Null when a picture is missing. Places itself at (W / 2, getY(950) - 79.5 s) with anchor
    // (0.5, 0) and scale s = min(W / 640, H / 1136).
    static ClassicModeBoard* create();

    // Once, after the opening's Start move (or at once in a resumed game): adds the falling
    // piece and starts the markers' follower.
    void start();
    // Plays a move's effects for the game as it now is.
    void play(const classic::State& state, const classic::Effects& effects);
    // Draws the game as it stands, at once (a resumed game): the well, the previews, the speed
    // label and bar, and the falling piece once there is one (start included).
    void show(const classic::State& state);
    // Shows the values on the live cells that differ.
    void showWell(const classic::WellGrid& values);
    // The held-finger drop of the touch scheme: holds the down control and drops one row.
    void autoTouchDrop(float dt);
    // The repeat of the held control.
    void controlTetmino(float dt);
    // (Re)schedules controlTetmino at the interval when it differs from repeatInterval.
    void changeTimePrepare(float interval);

    // The screen's timers on the board.
    void scheduleTouchDrop();
    void unscheduleTouchDrop();
    bool isTouchDropScheduled() const;
    void unscheduleControl();
    bool isControlScheduled() const;

    // Applies a move to the game and plays its effects on the board (set by the screen).
    std::function<classic::Effects(const classic::Move&)> make;

    // The previews' centres in the preview panel's space, next piece first.
    static constexpr std::array<qe::Vec2, 3> kPreviewCentres{{{70, 380}, {70, 230}, {70, 80}}};
    // Created by the screen, shown in its preview panel; next piece first.
    std::array<TetminosSprite*, 3> previews{};
    // Held from creation, before start adds it to the board.
    qe::RefPtr<TetminosSprite> curTetminos;
    // Index row * 10 + col; children of the board.
    std::array<CellSprite*, classic::kWellCells> cells{};
    qe::Label* speedLabel = nullptr;
    qe::ProgressBar* speedBar = nullptr;
    int heldControl = classic::ControlNone;
    float repeatInterval = classic::kRepeatRetry;

private:
    ClassicModeBoard() = default;
    bool init();
    // A held left, right or rotate step; the next comes after 0.1 s, or after 0.01 s when
    // blocked.
    void controlStep(const classic::Move& move);
    void showPreviews(const classic::State& state);
    void rowEffect(int row);
    // What the live cells show.
    classic::WellGrid shown{};
};
