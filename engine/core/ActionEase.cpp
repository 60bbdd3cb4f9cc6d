/*
 * Lets a wrapped action follow a reshaped progress value. ActionInterval keeps the time, and
 * update() passes ease(t) to the inner action's update(), not to its step(). The inner action is
 * retained for the wrapper's whole life.
 */
#include "engine/core/ActionEase.h"

#include "engine/core/detail/Create.h"

#include <cmath>
#include <numbers>

namespace qe {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->duration()), m_inner(inner) {
    m_inner->retain();
}

ActionEase::~ActionEase() {
    m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    m_inner->update(ease(t));
}

EaseElasticOut::EaseElasticOut(ActionInterval* inner, float period)
    : ActionEase(inner), m_period(period) {}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    // The null test comes before the constructor, which reads inner->duration().
    return inner ? detail::autoreleased(new EaseElasticOut(inner, period)) : nullptr;
}

float EaseElasticOut::ease(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float omega = 2 * std::numbers::pi_v<float> / m_period;
    // With period 0.3 and t = 0.15 the sine is 1 and the power about 0.354, so the result is about
    // 1.354, well past the target.
    return std::pow(2.0f, -10 * t) * std::sin((t - m_period / 4) * omega) + 1;
}

Action* EaseElasticOut::clone() const {
    return create(static_cast<ActionInterval*>(m_inner->clone()), m_period);
}

} // namespace qe
