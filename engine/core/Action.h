#pragma once
// The base of timed actions. An action runs on one target node, is stepped once per frame by
// the action manager while the target is running, and is released when done or stopped.
//
// Timing: step(dt) advances the action by dt seconds and returns the part of dt it did not use
// (0 while it is still going). Zero-length actions finish in the first step they get; a
// sequence hands the unused time of one step on to the next, so a chain of zero-length steps
// all happen in one frame and timing never drifts by a frame per step.

#include "engine/core/Ref.h"

namespace qe {

class Node;

class Action : public Ref {
public:
    // Binds the action to its target and resets it to its start.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the unused remainder once done.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action leaves its target (done or stopped).
    virtual void stop();
    // A fresh copy, not started, with the same parameters.
    virtual Action* clone() const = 0;

    Node* target() const { return m_target; }
    void setTag(int t) { m_tag = t; }
    int tag() const { return m_tag; }

protected:
    Node* m_target = nullptr;

private:
    int m_tag = -1;
};

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float duration() const { return m_duration; }

protected:
    float m_duration = 0;
};

} // namespace qe
