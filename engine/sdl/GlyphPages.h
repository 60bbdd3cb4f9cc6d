#pragma once
// Where glyphs go in the glyph pages: square pages filled shelf by shelf (rows as tall as their
// tallest glyph), left to right, a new page when one is full. Pure bookkeeping; the device
// keeps the pages' textures.

#include <optional>

namespace qe::sdl {

class GlyphPages {
public:
    // Pixels between glyphs, so that no copy of one picks up its neighbour's edge.
    static constexpr int kGap = 1;
    explicit GlyphPages(int pageSize) : m_size(pageSize) {}
    struct Place {
        int page, x, y; // y down from the page's top
    };
    // A place for a glyph of w x h pixels; page is the page count so far when it opens a new
    // page. Nothing for a glyph larger than a page.
    std::optional<Place> place(int w, int h);
    int pageSize() const { return m_size; }
    int pages() const { return m_pages; }

private:
    int m_size;
    int m_pages = 0;
    int m_x = 0, m_shelfY = 0, m_shelfHeight = 0;
};

} // namespace qe::sdl
