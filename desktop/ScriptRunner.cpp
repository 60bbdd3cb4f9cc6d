/*
 * Plays a script against a target by spreading its commands over frames. beforeFrame() first goes
 * on with what earlier commands left running, in the order wait, drag moves, release, and only
 * then carries out new commands, until one of them costs a frame. takeNext() keeps the following
 * command in m_next, which lets isFinished() see the end before another frame is asked for.
 */
#include "desktop/ScriptRunner.h"

#include "engine/core/KeyNames.h"

namespace desktop {

using Kind = Command::Kind;

namespace {

// A key or controller command's phases.
void keyPhases(ScriptTarget& target, const Command& c) {
    const bool pad = c.kind == Kind::Pad || c.kind == Kind::PadDown || c.kind == Kind::PadUp;
    const std::string key = pad ? std::string(qe::keyForPadButton(c.text)) : c.text;
    if (key.empty()) return;
    // Key and Pad pass both tests, so their press and release fall in the same frame; the Down and
    // Up kinds pass one test each.
    if (c.kind != Kind::KeyUp && c.kind != Kind::PadUp) target.keyPress(key);
    if (c.kind != Kind::KeyDown && c.kind != Kind::PadDown)
        target.keyRelease(std::string(qe::bareKey(key)));
}

} // namespace

ScriptRunner::ScriptRunner(CommandSource source) : m_source(std::move(source)) {
    takeNext();
}

void ScriptRunner::takeNext() {
    // Calling an empty std::function would throw, so an empty source is treated as a script that
    // has ended.
    m_next = m_source ? m_source() : std::nullopt;
}

bool ScriptRunner::isFinished() const {
    return m_quit || (!m_next && m_waitFrames == 0 && !m_pendingUp && m_dragStep >= m_dragSteps);
}

ScriptRunner::Step ScriptRunner::beforeFrame(ScriptTarget& target) {
    if (m_quit) return Step::Quit;
    if (m_waitFrames > 0) {
        --m_waitFrames;
        return Step::Frame;
    }
    if (m_dragStep < m_dragSteps) {
        ++m_dragStep;
        // With 3 steps t is 1/3, 2/3, then 1. The release waits for the following call, because
        // m_pendingUp is looked at only once the moves are done.
        const float t = static_cast<float>(m_dragStep) / static_cast<float>(m_dragSteps);
        target.touchMove(m_dragFrom + (m_dragTo - m_dragFrom) * t);
        return Step::Frame;
    }
    if (m_pendingUp) {
        m_pendingUp = false;
        target.touchUp(m_upAt);
        return Step::Frame;
    }
    while (m_next) {
        // Moved out first, since takeNext() overwrites m_next.
        const Command c = std::move(*m_next);
        takeNext();
        const qe::Vec2 point{c.numbers[0], c.numbers[1]};
        switch (c.kind) {
        case Kind::Wait:
            m_waitFrames = framesFor(c.numbers[0]);
            // A wait that rounds to no frames goes straight on to the next command. Otherwise this
            // frame is the first of the wait: 3 frames leave 2 in m_waitFrames.
            if (m_waitFrames == 0) continue;
            --m_waitFrames;
            return Step::Frame;
        case Kind::Down:
            target.touchDown(point);
            return Step::Frame;
        case Kind::Move:
            target.touchMove(point);
            return Step::Frame;
        case Kind::Up:
            target.touchUp(point);
            return Step::Frame;
        case Kind::Tap:
            target.touchDown(point);
            m_pendingUp = true;
            m_upAt = point;
            return Step::Frame;
        case Kind::Drag:
            target.touchDown(point);
            m_dragFrom = point;
            m_dragTo = {c.numbers[2], c.numbers[3]};
            m_dragStep = 0;
            // With 0 steps no move is sent, and the next call releases at the end point.
            m_dragSteps = framesFor(c.numbers[4]);
            m_pendingUp = true;
            m_upAt = m_dragTo;
            return Step::Frame;
        case Kind::Key:
        case Kind::Pad:
        case Kind::KeyDown:
        case Kind::PadDown:
        case Kind::KeyUp:
        case Kind::PadUp:
            keyPhases(target, c);
            return Step::Frame;
        case Kind::Background:
            target.background();
            break;
        case Kind::Foreground:
            target.foreground();
            break;
        case Kind::FocusLost:
            target.focusLost();
            break;
        case Kind::FocusGained:
            target.focusGained();
            break;
        case Kind::Screenshot:
            target.screenshot(c.text);
            break;
        case Kind::Dump:
            target.dump(c.text);
            break;
        case Kind::Quit:
            m_quit = true;
            return Step::Quit;
        }
    }
    return Step::Finished;
}

} // namespace desktop
