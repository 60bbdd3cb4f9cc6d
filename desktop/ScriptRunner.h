#pragma once
// Plays a script frame by frame. Before each frame the driver asks for the next step: the
// runner carries out commands until one of them takes game time (a touch phase, a wait, a
// drag), then lets that frame pass.
//
// Timing: `wait S` lets round(S * 60) frames pass; `down`, `move` and `up` are one touch phase
// followed by one frame; `tap` is down, one frame, up, one frame; `key` is a press and a release
// followed by one frame, `keydown` and `keyup` one phase and one frame, and `pad`, `paddown`,
// `padup` the same for the key a controller button stands for (a button that stands for none
// only lets its frame pass); `drag ... S` is down at the
// first point and one frame, then one move per frame for round(S * 60) frames ending on the
// second point, then up there and one frame. Every other command takes no time.

#include "desktop/Script.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <optional>
#include <string>

namespace desktop {

// What a script does to the program. Points are on the design grid.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touchDown(qe::Vec2 design) = 0;
    virtual void touchMove(qe::Vec2 design) = 0;
    virtual void touchUp(qe::Vec2 design) = 0;
    // A key's press (with modifiers) and release (the bare key), named as the engine's
    // Keyboard.h says.
    virtual void keyPress(const std::string& name) = 0;
    virtual void keyRelease(const std::string& name) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void focusLost() = 0;
    virtual void focusGained() = 0;
    virtual void screenshot(const std::string& file) = 0;
    virtual void dump(const std::string& file) = 0;
};

// Hands out a script's commands in order, nullopt at the end. An empty one is no script.
using CommandSource = std::function<std::optional<Command>()>;

class ScriptRunner {
public:
    enum class Step {
        Frame,    // let one frame pass
        Finished, // no commands left (nothing was done this time)
        Quit,     // the script said quit
    };
    // Takes the first command at once: the runner looks one command ahead, to know its end.
    explicit ScriptRunner(CommandSource source);
    Step beforeFrame(ScriptTarget& target);
    bool isFinished() const;

private:
    void takeNext();
    CommandSource m_source;
    std::optional<Command> m_next; // the one command held
    int m_waitFrames = 0;
    // A tap's or a drag's release still to come.
    bool m_pendingUp = false;
    qe::Vec2 m_upAt;
    // A drag in progress: moves done of its total.
    int m_dragStep = 0, m_dragSteps = 0;
    qe::Vec2 m_dragFrom, m_dragTo;
    bool m_quit = false;
};

} // namespace desktop
