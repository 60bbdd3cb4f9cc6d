#pragma once
// A bar that shows a part of a sprite's picture. The shown part grows from the midpoint
// (normalised in the picture, (0, 0.5) = from the left edge) along the axes whose change rate is
// 1; an axis with change rate 0 is always shown whole. percentage runs 0..100.

#include "engine/core/Node.h"

namespace qe {

class Sprite;

class ProgressBar : public Node {
public:
    // The sprite (not null) is retained for its picture; it is not added as a child.
    // Content size = the sprite's content size at creation.
    static ProgressBar* create(Sprite* sprite);
    ~ProgressBar() override;
    void setMidpoint(Vec2 m) { m_midpoint = m; }
    Vec2 midpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 r) { m_rate = r; }
    Vec2 barChangeRate() const { return m_rate; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float percentage() const { return m_percentage; }
    Sprite* sprite() const { return m_sprite; }
    // The shown part of the picture in its content units (1x, origin bottom-left).
    Rect shownRect() const;
    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
              Color3B color) override;

private:
    explicit ProgressBar(Sprite* sprite);
    Sprite* m_sprite;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    float m_percentage = 0;
};

} // namespace qe
