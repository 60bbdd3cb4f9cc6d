#pragma once
// Frame animations: a list of pictures shown one after another on a sprite.

#include "engine/core/ActionInterval.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace qe {

class Texture;

class Animation : public Ref {
public:
    // Pictures by file name, each shown for delayPerFrame seconds.
    static Animation* create(const std::vector<std::string>& fileNames, float delayPerFrame);
    const std::vector<RefPtr<Texture>>& frames() const { return m_frames; }
    float delayPerFrame() const { return m_delay; }
    float duration() const { return m_delay * static_cast<float>(m_frames.size()); }

private:
    Animation(const std::vector<std::string>& fileNames, float delay);
    std::vector<RefPtr<Texture>> m_frames;
    float m_delay;
};

// Shows the animation's frames on the target sprite; frame i from i * delay. Leaves the last
// frame shown when done (wrap it in RepeatForever to loop).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

private:
    explicit Animate(Animation* animation);
    Animation* m_animation;
    int m_shown = -1;
};

} // namespace qe
