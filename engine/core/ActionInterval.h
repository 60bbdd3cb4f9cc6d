#pragma once
// Actions that run over a duration. Each is created autoreleased by its create() and applies
// update(t) with t going from 0 to 1 (exactly 1 at the end, whatever the frame times).
// Moves, jumps and scales read the target's state when they start.

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qe {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    // t in [0, 1].
    virtual void update(float t) = 0;
    // Seconds stepped so far.
    float elapsed() const { return static_cast<float>(m_elapsed); }

protected:
    explicit ActionInterval(float duration);
    // Double, so that many small frame times add up to the duration without drift.
    double m_elapsed = 0;
    // Not stepped yet since it started (a zero-length action is not done before its step).
    bool m_firstStep = true;
};

// Moves the target's position to an absolute point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 to);
    // A new end point for the next run: a mover that is stopped and started again on every
    // step of a piece need not be made anew each time.
    void setDestination(Vec2 to) { m_to = to; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    MoveTo(float d, Vec2 to);
    Vec2 m_from, m_to;
};

// Moves the target's position by an offset.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    MoveBy(float d, Vec2 delta);
    Vec2 m_from, m_delta;
};

// Moves by delta while hopping `jumps` times with a parabolic height (in position units).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    JumpBy(float d, Vec2 delta, float height, int jumps);
    Vec2 m_from, m_delta;
    float m_height;
    int m_jumps;
};

// JumpBy towards an absolute point.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 to, float height, int jumps);
    void startWithTarget(Node* target) override;
    Action* clone() const override;

private:
    JumpTo(float d, Vec2 to, float height, int jumps);
    Vec2 m_to;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    ScaleTo(float d, float sx, float sy);
    float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

protected:
    FadeTo(float d, std::uint8_t to);
    std::uint8_t m_from = 255, m_to;
};

// FadeTo opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    Action* clone() const override;

private:
    explicit FadeOut(float d);
};

// FadeTo opacity 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    Action* clone() const override;

private:
    explicit FadeIn(float d);
};

// Rotates by an angle in degrees, clockwise positive.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    RotateBy(float d, float degrees);
    float m_from = 0, m_delta;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    TintTo(float d, Color3B to);
    Color3B m_from, m_to;
};

// Does nothing for a while.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    Action* clone() const override;

private:
    explicit DelayTime(float d);
};

// Runs its actions one after another; its duration is their sum. Time left over by one step
// flows into the next within the same frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;
    std::size_t m_current = 0;
};

// Runs its actions at the same time; its duration is the longest one's.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float t) override;
    Action* clone() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* m_inner;
    unsigned m_times, m_done = 0;
};

// Restarts its action each time it finishes, carrying over the leftover time; never done.
// An inner action of zero duration runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;

private:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* m_inner;
};

} // namespace qe
