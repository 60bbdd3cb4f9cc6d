/*
 * Turns picture names into textures and shows them on a sprite as time advances. The textures are
 * fetched once, when the Animation is built, so playing it looks up no names. Each update maps t
 * to a frame index and touches the sprite only when that index changes.
 */
#include "engine/core/Animation.h"

#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/detail/Create.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {

// Frame boundaries reached by summed frame times land a hair short of the exact product;
// this slack (in frames) keeps such a frame from showing one tick late.
constexpr float kFrameSlack = 1e-4f;

} // namespace

Animation::Animation(const std::vector<std::string>& fileNames, float delay) : m_delay(delay) {
    m_frames.reserve(fileNames.size());
    for (const auto& name : fileNames)
        m_frames.emplace_back(TextureCache::instance().get(name));
}

Animation* Animation::create(const std::vector<std::string>& fileNames, float delayPerFrame) {
    return detail::autoreleased(new Animation(fileNames, delayPerFrame));
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation->duration()), m_animation(animation) {
    m_animation->retain();
}

Animate::~Animate() {
    m_animation->release();
}

Animate* Animate::create(Animation* animation) {
    return detail::autoreleased(new Animate(animation));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 matches no frame, so the first update of a new run sets the texture even if the previous
    // run ended on that frame.
    m_shown = -1;
}

void Animate::update(float t) {
    const auto& frames = m_animation->frames();
    if (frames.empty()) return;
    const int last = static_cast<int>(frames.size()) - 1;
    // With 4 frames, t = 0.49999 gives 1.99996, which the slack lifts to 2.00006, so frame 2 shows
    // on time.
    const int frame = t >= 1 ? last
                             : std::clamp(static_cast<int>(std::floor(
                                              t * static_cast<float>(frames.size()) + kFrameSlack)),
                                          0, last);
    if (frame == m_shown) return;
    m_shown = frame;
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setTexture(frames[static_cast<std::size_t>(frame)].get());
}

Action* Animate::clone() const {
    return Animate::create(m_animation);
}

} // namespace qe
