#pragma once
// The paged tutorials' rules as plain functions over values, so tests run them headless.

// Pages lie side by side this many screen widths apart, so the next one never peeks in while
// the player drags the current one.
inline constexpr float kPagePitch = 1.5f;
inline constexpr float kPageSlideSeconds = 0.25f;

// The page shown after a swipe from startX to endX (real units) on a screen `width` wide: one
// page back when the finger moved right, one on when it moved left, but only when it moved more
// than a third of the width; clamped to 0 .. pageCount - 1.
int pageAfterSwipe(int page, float startX, float endX, float width, int pageCount);

// How far page p lies right of page 0 inside pageLayer.
inline float pageOffset(int page, float width) {
    return kPagePitch * width * static_cast<float>(page);
}

// The real x of page dot `page`: the first at design column firstDotX, then every dotSpacing.
inline float pageDotX(int page, float firstDotX, float dotSpacing, float width) {
    return width / 640 * (firstDotX + dotSpacing * static_cast<float>(page));
}
