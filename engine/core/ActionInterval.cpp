/*
 * Implements the actions that take time, and the containers that chain, overlay or repeat other
 * actions. For a simple action the base step() adds up the time and calls update(t), which
 * computes the target's property from the value captured in startWithTarget(). Sequence, Spawn and
 * Repeat work the other way round: their step() drives the children, and their update(t) is turned
 * back into a step so that they can run under an ease. Time a child leaves unused goes on to
 * whatever follows it. After a child's step, a null m_target tells a container that it was stopped
 * meanwhile.
 */
#include "engine/core/ActionInterval.h"

#include "engine/core/Node.h"
#include "engine/core/detail/Create.h"
#include "engine/core/detail/Time.h"

#include <algorithm>
#include <cmath>

namespace qe {

using detail::autoreleased;
using detail::kTimeEpsilon;

namespace {

// Exact at t = 1, so an action ends precisely on its target value; t may overshoot under eases.
template <class T> T lerp(T from, T to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}

std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float v = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    // An overshooting ease makes the clamp necessary: from 0 to 255 at t = 1.35 gives 344, which
    // would wrap round to 88 as a byte. The long literals match the type lround() returns.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Composites are driven by step(); under an ease they get update(t), which steps them on to t.
void advanceTo(ActionInterval& action, float t) {
    // A 2 second action at t = 0.5 with 0.8 seconds elapsed is due another 0.2. When an ease
    // swings back, due is negative and the composite holds still, since steps cannot be undone.
    const float due = t * action.duration() - action.elapsed();
    if (due > 0) action.step(due);
}

// Drops null entries, so the containers and the other helpers can use the kept list without
// checking. Each retain here is matched by releaseAll() in the container's destructor.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    return kept;
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions)
        a->release();
}

// The copies are not retained here; the container built from them does that. The cast holds as
// long as each action clones to its own kind.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* a : actions)
        copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return copies;
}

// Runs on the caller's list before retainAll() has dropped the nulls, hence the test;
// longestDuration() does the same.
float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    float sum = 0;
    for (const FiniteTimeAction* a : actions)
        if (a) sum += a->duration();
    return sum;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (const FiniteTimeAction* a : actions)
        if (a) longest = std::max(longest, a->duration());
    return longest;
}

} // namespace

// --- ActionInterval -------------------------------------------------------------------------

ActionInterval::ActionInterval(float duration) {
    // A negative length counts as zero, so the action finishes in its first step.
    m_duration = std::max(duration, 0.0f);
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstStep = true;
}

bool ActionInterval::isDone() const {
    // m_firstStep keeps a zero-length action from being done before it has had its update(1). The
    // epsilon lets a sum of frame times that falls short by a rounding error count as complete.
    return !m_firstStep && m_elapsed + kTimeEpsilon >= m_duration;
}

float ActionInterval::step(float dt) {
    if (isDone()) return dt;
    m_firstStep = false;
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        update(1);
        // With duration 1, elapsed 0.9 and dt 0.25 the action ends and returns 0.15. The maximum
        // with 0 covers an end reached through the epsilon, where the difference is slightly
        // negative.
        return static_cast<float>(std::max(0.0, m_elapsed - m_duration));
    }
    // The test above has failed, so m_duration is greater than m_elapsed and, with dt never
    // negative, cannot be zero.
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

// --- Moves ----------------------------------------------------------------------------------

MoveTo::MoveTo(float d, Vec2 to) : ActionInterval(d), m_to(to) {}
MoveTo* MoveTo::create(float duration, Vec2 to) {
    return autoreleased(new MoveTo(duration, to));
}
// The start position is read here and not in create(), so the move begins wherever earlier actions
// left the node. The target must not be null.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->position();
}
void MoveTo::update(float t) {
    if (m_target) m_target->setPosition(lerp(m_from, m_to, t));
}
Action* MoveTo::clone() const {
    return create(m_duration, m_to);
}

MoveBy::MoveBy(float d, Vec2 delta) : ActionInterval(d), m_delta(delta) {}
MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->position();
}
void MoveBy::update(float t) {
    // Computed from the start position each time, not added frame by frame, so rounding does not
    // build up. A position set by others during the move is overwritten.
    if (m_target) m_target->setPosition(m_from + m_delta * t);
}
Action* MoveBy::clone() const {
    return create(m_duration, m_delta);
}

JumpBy::JumpBy(float d, Vec2 delta, float height, int jumps)
    : ActionInterval(d), m_delta(delta), m_height(height), m_jumps(jumps) {}
JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->position();
}
void JumpBy::update(float t) {
    if (!m_target) return;
    // Each hop is a parabola over its share of the time, peaking at m_height.
    const float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // The factor 4 makes the peak equal m_height at frac = 0.5. With 2 jumps, t = 0.125 gives frac
    // 0.25 and three quarters of the height, and t = 0.25 gives the full height. At t = 1 frac is
    // 0, so the node lands exactly on the ground line.
    const float hop = m_height * 4 * frac * (1 - frac);
    m_target->setPosition(m_from + m_delta * t + Vec2(0, hop));
}
Action* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}

JumpTo::JumpTo(float d, Vec2 to, float height, int jumps)
    : JumpBy(d, {}, height, jumps), m_to(to) {}
JumpTo* JumpTo::create(float duration, Vec2 to, float height, int jumps) {
    return autoreleased(new JumpTo(duration, to, height, jumps));
}
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Has to follow JumpBy::startWithTarget(), which sets m_from. From here on JumpBy::update()
    // does the rest with this delta.
    m_delta = m_to - m_from;
}
Action* JumpTo::clone() const {
    // Built from m_to, because m_delta depends on where this action was started.
    return create(m_duration, m_to, m_height, m_jumps);
}

// --- Looks ----------------------------------------------------------------------------------

ScaleTo::ScaleTo(float d, float sx, float sy) : ActionInterval(d), m_toX(sx), m_toY(sy) {}
ScaleTo* ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each axis keeps its own start value, so an unevenly scaled node changes smoothly on both.
    m_fromX = target->scaleX();
    m_fromY = target->scaleY();
}
void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(lerp(m_fromX, m_toX, t));
    m_target->setScaleY(lerp(m_fromY, m_toY, t));
}
Action* ScaleTo::clone() const {
    return create(m_duration, m_toX, m_toY);
}

FadeTo::FadeTo(float d, std::uint8_t to) : ActionInterval(d), m_to(to) {}
FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->opacity();
}
void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}
Action* FadeTo::clone() const {
    return create(m_duration, m_to);
}

FadeOut::FadeOut(float d) : FadeTo(d, 0) {}
FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}
Action* FadeOut::clone() const {
    return create(m_duration);
}

FadeIn::FadeIn(float d) : FadeTo(d, 255) {}
FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}
Action* FadeIn::clone() const {
    return create(m_duration);
}

RotateBy::RotateBy(float d, float degrees) : ActionInterval(d), m_delta(degrees) {}
RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->rotation();
}
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_from + m_delta * t);
}
Action* RotateBy::clone() const {
    return create(m_duration, m_delta);
}

TintTo::TintTo(float d, Color3B to) : ActionInterval(d), m_to(to) {}
TintTo* TintTo::create(float duration, Color3B to) {
    return autoreleased(new TintTo(duration, to));
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->color();
}
void TintTo::update(float t) {
    if (!m_target) return;
    // The channels are blended and clamped separately, so one that overshoots does not disturb the
    // others.
    m_target->setColor({lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t),
                        lerpByte(m_from.b, m_to.b, t)});
}
Action* TintTo::clone() const {
    return create(m_duration, m_to);
}

DelayTime::DelayTime(float d) : ActionInterval(d) {}
DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}
// Nothing to change on the target: the base step() does the counting.
void DelayTime::update(float) {}
Action* DelayTime::clone() const {
    return create(m_duration);
}

// --- Sequence -------------------------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)), m_actions(retainAll(actions)) {}
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}
Sequence::~Sequence() {
    releaseAll(m_actions);
}

// Starts only the first action. An empty sequence is done at its first step and gives back all of
// dt.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    if (!m_actions.empty()) m_actions[0]->startWithTarget(target);
}

// Spends dt on as many actions as it reaches. With a delay of 0.1, a CallFunc and a move of 1
// second, a first step of 0.25 ends the delay with 0.15 left, runs the function, and moves the
// node on by 0.15.
float Sequence::step(float dt) {
    if (isDone()) return dt;
    m_firstStep = false;
    float left = dt;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        left = action->step(left);
        // A callback stopped the whole sequence (removed the target, replaced the scene...).
        if (!m_target) return 0;
        if (!action->isDone()) {
            left = 0;
            break;
        }
        // The finished action lets go of the target before m_current advances, so a later stop()
        // touches only the action then running.
        action->stop();
        // Each action starts only now, so it reads the target as the previous one left it.
        if (++m_current < m_actions.size()) m_actions[m_current]->startWithTarget(m_target);
    }
    // isDone() does not use this sum; advanceTo() does, to work out how far an ease still has to
    // step the sequence.
    m_elapsed += dt - left;
    return left;
}

bool Sequence::isDone() const {
    // Counts actions, not time, so a zero-length action at the end still gets its step after the
    // total duration has passed.
    return !m_firstStep && m_current >= m_actions.size();
}

void Sequence::stop() {
    if (m_current < m_actions.size()) m_actions[m_current]->stop();
    ActionInterval::stop();
}

// Reached only from outside, such as from an ease, because the overridden step() does not call it.
void Sequence::update(float t) {
    advanceTo(*this, t);
}

Action* Sequence::clone() const {
    return create(cloneAll(m_actions));
}

// --- Spawn ----------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)), m_actions(retainAll(actions)) {}
Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return autoreleased(new Spawn(std::vector<FiniteTimeAction*>(actions)));
}
Spawn::~Spawn() {
    releaseAll(m_actions);
}

// All children start together and so capture the same state of the target, unlike those of a
// sequence.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : m_actions)
        a->startWithTarget(target);
}

float Spawn::step(float dt) {
    if (isDone()) return dt;
    m_firstStep = false;
    // What is left over once the last of them finishes.
    float left = dt;
    // Each child gets the full dt. If two end with 0.4 and 0.2 unused, 0.2 is left; a child still
    // going returns 0, which leaves nothing.
    for (FiniteTimeAction* action : m_actions) {
        // isDone() stays true after stop(), so a child that ended in an earlier frame is neither
        // stepped nor stopped again.
        if (action->isDone()) continue;
        left = std::min(left, action->step(dt));
        if (!m_target) return 0;
        if (action->isDone()) action->stop();
    }
    m_elapsed += dt - left;
    return left;
}

bool Spawn::isDone() const {
    // all_of() is true for an empty list, so an empty spawn ends with its first step.
    return !m_firstStep && std::all_of(m_actions.begin(), m_actions.end(),
                                       [](const FiniteTimeAction* a) { return a->isDone(); });
}

void Spawn::stop() {
    for (FiniteTimeAction* a : m_actions)
        if (!a->isDone()) a->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    advanceTo(*this, t);
}

Action* Spawn::clone() const {
    return autoreleased(new Spawn(cloneAll(m_actions)));
}

// --- Repeat ---------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->duration() * static_cast<float>(times)), m_inner(action),
      m_times(times) {
    m_inner->retain();
}
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // The constructor reads action->duration(), so null has to be turned away here.
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}
Repeat::~Repeat() {
    m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    // With zero times the inner action is never started, and the first step returns all of dt.
    if (m_times > 0) m_inner->startWithTarget(target);
}

float Repeat::step(float dt) {
    if (isDone()) return dt;
    m_firstStep = false;
    float left = dt;
    while (m_done < m_times) {
        // The leftover of one round feeds the next: with an inner length of 0.2, a first step of
        // 0.5 completes two rounds and puts 0.1 into the third.
        left = m_inner->step(left);
        if (!m_target) return 0;
        if (!m_inner->isDone()) {
            left = 0;
            break;
        }
        m_inner->stop();
        // Starting again captures the target's state afresh, so a MoveBy of 10 repeated 3 times
        // ends 30 away from the start.
        if (++m_done < m_times) m_inner->startWithTarget(m_target);
    }
    m_elapsed += dt - left;
    return left;
}

bool Repeat::isDone() const {
    return !m_firstStep && m_done >= m_times;
}

void Repeat::stop() {
    // Once the last round is over, step() has already stopped the inner action.
    if (m_done < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    advanceTo(*this, t);
}

Action* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(m_inner->clone()), m_times);
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) {
    m_inner->retain();
}
RepeatForever* RepeatForever::create(ActionInterval* action) {
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}
RepeatForever::~RepeatForever() {
    m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

// Returns 0 on each path, so nothing after it ever receives time. With an inner length of 0.3, a
// first step of 0.4 leaves the second round 0.1 in.
float RepeatForever::step(float dt) {
    float left = dt;
    for (;;) {
        left = m_inner->step(left);
        if (!m_target || !m_inner->isDone()) return 0;
        m_inner->stop();
        // The next round is bound before the function can return, so between frames the inner
        // action is always started, and stop() can pass the call on without a test.
        m_inner->startWithTarget(m_target);
        // A zero-length round would loop for ever on its own leftover: once per frame.
        if (m_inner->duration() <= 0 || left <= 0) return 0;
    }
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

Action* RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(m_inner->clone()));
}

} // namespace qe
