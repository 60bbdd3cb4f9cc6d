#pragma once
// Actions that take no time: they act in the first step they get and are done at once.

#include "engine/core/Action.h"

#include <functional>

namespace qe {

class ActionInstant : public FiniteTimeAction {
public:
    float step(float dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    virtual void execute() = 0;

private:
    bool m_done = false;
};

// Calls a function. The function may remove the target or replace the scene.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void execute() override;
    Action* clone() const override;

private:
    explicit CallFunc(std::function<void()> fn);
    std::function<void()> m_fn;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void execute() override;
    Action* clone() const override;

private:
    explicit RemoveSelf(bool cleanup);
    bool m_cleanup;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void execute() override;
    Action* clone() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void execute() override;
    Action* clone() const override;
};

} // namespace qe
