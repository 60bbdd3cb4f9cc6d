#pragma once
// Easing: an action that runs its inner action on a reshaped time curve.

#include "engine/core/ActionInterval.h"

namespace qe {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The reshaped time for t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(ActionInterval* inner);
    ActionInterval* m_inner;
};

// Elastic ease-out: overshoots and settles like a spring. period is the oscillation period as a
// fraction of the duration (0.3 is the usual bounce). ease(0) = 0, ease(1) = 1 exactly;
// ease(t) = 2^(-10 t) * sin((t - period / 4) * 2 pi / period) + 1 in between.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    float ease(float t) const override;
    Action* clone() const override;

private:
    EaseElasticOut(ActionInterval* inner, float period);
    float m_period;
};

} // namespace qe
