/*
 * Packs glyphs at one cursor that never moves back, so gaps left on earlier shelves and pages stay
 * empty.
 */
#include "engine/sdl/GlyphPages.h"

namespace qe::sdl {

std::optional<GlyphPages::Place> GlyphPages::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > m_size || h > m_size) return std::nullopt;
    if (m_pages > 0 && m_x + w > m_size) { // the next shelf
        m_shelfY += m_shelfHeight + kGap;
        m_x = 0;
        m_shelfHeight = 0;
    }
    // Checked after the shelf step, because moving down a shelf can itself leave too little height
    // for h.
    if (m_pages == 0 || m_shelfY + h > m_size) { // the next page
        ++m_pages;
        m_x = 0;
        m_shelfY = 0;
        m_shelfHeight = 0;
    }
    const Place at{m_pages - 1, m_x, m_shelfY};
    m_x += w + kGap;
    if (h > m_shelfHeight) m_shelfHeight = h;
    return at;
}

} // namespace qe::sdl
