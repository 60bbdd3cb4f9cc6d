/*
 * Actions that do their work in one step and return the whole dt, so a sequence can go on within
 * the same frame. step() calls the subclass's execute() once per start, and startWithTarget() arms
 * it again.
 */
#include "engine/core/ActionInstant.h"

#include "engine/core/Node.h"
#include "engine/core/detail/Create.h"

namespace qe {

using detail::autoreleased;

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Without this reset a repeated action would act in its first round only.
    m_done = false;
}

float ActionInstant::step(float dt) {
    // Done before acting: execute() may stop this action or restart it.
    if (!m_done) {
        m_done = true;
        execute();
    }
    return dt;
}

CallFunc::CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased(new CallFunc(std::move(fn)));
}
void CallFunc::execute() {
    // Calling an empty std::function would throw, so it counts as doing nothing.
    if (m_fn) m_fn();
}
Action* CallFunc::clone() const {
    // The clone gets its own copy of the function, but pointers captured in it still lead to the
    // same objects.
    return create(m_fn);
}

RemoveSelf::RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}
void RemoveSelf::execute() {
    // The target is null before the start and after stop().
    if (m_target) m_target->removeFromParent(m_cleanup);
}
Action* RemoveSelf::clone() const {
    return create(m_cleanup);
}

Show* Show::create() {
    return autoreleased(new Show);
}
void Show::execute() {
    if (m_target) m_target->setVisible(true);
}
Action* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    return autoreleased(new Hide);
}
void Hide::execute() {
    if (m_target) m_target->setVisible(false);
}
Action* Hide::clone() const {
    return create();
}

} // namespace qe
