/*
 * Builds the paths, gradients, leaves and text of the pictures on cairo contexts that the caller
 * owns. loadFont has to come before loadCaptionFont and any measuring or drawing of text, because
 * it sets up FreeType, the game font and the scratch context; unloadFont takes all of it down
 * again. The fonts are shared between threads, while the caption language and the ink log belong
 * to one thread each. Wrapping and shrinking measure with textWidth first, and drawText then draws
 * the letters as paths. Path functions leave their path, and gradient functions their source, set
 * on the context for the caller's next fill or stroke.
 */
#include "Draw.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <ft2build.h>
#include <mutex>
#include FT_FREETYPE_H

namespace assetgen {

namespace {

// Null while no font is loaded; loadCaptionFont and unloadFont test it for that.
FT_Library g_library = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_fontFace = nullptr;
// The caption fonts: faces and their cairo faces, by number.
std::vector<FT_Face> g_captionFaces;
// Runs parallel to g_captionFaces: one number picks the same font in both, and they are filled and
// cleared together.
std::vector<cairo_font_face_t*> g_captionFontFaces;

// The calling thread's caption language.
thread_local const qe::MessageCatalog* t_catalog = nullptr;
thread_local int t_font = -1;
// Borrowed from the caller, as the catalog is; both must outlive their use by this thread.
thread_local std::vector<InkBox>* t_inkLog = nullptr;

double rad(double deg) {
    return deg * kPi / 180.0;
}

// Fixed rendering options, so the text looks the same whatever the machine's defaults are.
void useFont(cairo_t* cr, double size) {
    // A number from 0 up must come from loadCaptionFont and holds until unloadFont, which empties
    // the list.
    cairo_set_font_face(cr, t_font < 0 ? g_fontFace
                                       : g_captionFontFaces[static_cast<std::size_t>(t_font)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With hinting off and metrics unrounded, a text's width grows in proportion to its size,
    // which lets drawText find the fitting size from one measurement.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// A scratch context for measuring text outside any picture; lives while the font is loaded.
// Pictures are drawn on several threads, which take turns with it.
cairo_surface_t* g_measureSurface = nullptr;
cairo_t* g_measure = nullptr;
std::mutex g_measureLock;

} // namespace

bool loadFont(const std::string& path) {
    // Lets a second call replace the font. Caption fonts loaded earlier go too, and their numbers
    // lose their meaning.
    unloadFont();
    if (FT_Init_FreeType(&g_library) != 0) return false;
    if (FT_New_Face(g_library, path.c_str(), 0, &g_face) != 0) {
        FT_Done_FreeType(g_library);
        // Back to null, so that unloadFont has nothing to do after this failure.
        g_library = nullptr;
        return false;
    }
    g_fontFace = cairo_ft_font_face_create_for_ft_face(g_face, 0);
    // One pixel is enough: the context is only asked for text extents and draws nothing.
    g_measureSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    g_measure = cairo_create(g_measureSurface);
    return cairo_font_face_status(g_fontFace) == CAIRO_STATUS_SUCCESS;
}

int loadCaptionFont(const std::string& path) {
    FT_Face face = nullptr;
    if (!g_library || FT_New_Face(g_library, path.c_str(), 0, &face) != 0) return -1;
    cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Both lists grow before the status check, so unloadFont frees the pair even when -1 is
    // returned. Such a pair still uses up a number, and the next font gets the one after it.
    g_captionFaces.push_back(face);
    g_captionFontFaces.push_back(fontFace);
    if (cairo_font_face_status(fontFace) != CAIRO_STATUS_SUCCESS) return -1;
    return static_cast<int>(g_captionFaces.size()) - 1;
}

void unloadFont() {
    if (!g_library) return;
    // Goes from the users to the used: cairo's objects first, then its caches, then the FreeType
    // faces and last the library they came from.
    cairo_destroy(g_measure);
    cairo_surface_destroy(g_measureSurface);
    cairo_font_face_destroy(g_fontFace);
    for (cairo_font_face_t* fontFace : g_captionFontFaces)
        cairo_font_face_destroy(fontFace);
    // Cairo caches scaled fonts; empty the caches before the FreeType face goes away.
    cairo_debug_reset_static_data();
    for (FT_Face face : g_captionFaces)
        FT_Done_Face(face);
    g_captionFaces.clear();
    g_captionFontFaces.clear();
    FT_Done_Face(g_face);
    FT_Done_FreeType(g_library);
    g_measure = nullptr;
    g_measureSurface = nullptr;
    g_fontFace = nullptr;
    g_face = nullptr;
    g_library = nullptr;
}

void recordInk(std::vector<InkBox>* log) {
    t_inkLog = log;
}

void setCaptionLanguage(const qe::MessageCatalog* catalog, int font) {
    t_catalog = catalog;
    t_font = font;
}

std::string tr(const char* english) {
    const std::string text = english;
    return t_catalog ? t_catalog->translate(text) : text;
}

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Half the shorter side is the limit, or the corner arcs would overlap: a 100 x 40 box asked
    // for r = 30 gets 20 and becomes a capsule.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, the first arc would be joined by a line to wherever the path stood
    // before. The straight sides need no calls, since cairo links each arc to the last.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, rad(-90), 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, rad(90));
    cairo_arc(cr, x + r, y + h - r, r, rad(90), rad(180));
    cairo_arc(cr, x + r, y + r, r, rad(180), rad(270));
    cairo_close_path(cr);
}

void hexagonPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w, y + h / 4);
    cairo_line_to(cr, x + w, y + h * 3 / 4);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_line_to(cr, x, y + h * 3 / 4);
    cairo_line_to(cr, x, y + h / 4);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
    cairo_new_sub_path(cr);
    // Tips and notches alternate, 180 / points degrees apart: five points give ten corners at
    // steps of 36 degrees, beginning with a tip at rotationDeg.
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = rad(rotationDeg + 180.0 * i / points);
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Two mirrored curves run from the bottom tip up to the notch and back. For size 100 the tip
    // lies 45 below cy and the notch 22.5 above it.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double r, double sx, double sy) {
    // The scaling is in force only while the path is built. cairo keeps the finished points when
    // the state is restored, so a later stroke has an even width instead of a stretched one.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    circlePath(cr, 0, 0, r);
    cairo_restore(cr);
}

void leafPath(cairo_t* cr, double x, double y, double length, double width, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rad(angleDeg));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    // The control points lie further out than the edge itself: at width 20 the leaf measures about
    // 17 across its middle.
    cairo_curve_to(cr, length * 0.25, -width * 0.6, length * 0.7, -width * 0.55, length, 0);
    cairo_curve_to(cr, length * 0.7, width * 0.55, length * 0.25, width * 0.6, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    verticalGradient(cr, y0, y1, std::vector<Rgba>{top, bottom});
}

void verticalGradient(cairo_t* cr, double y0, double y1, const std::vector<Rgba>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const Rgba& c = stops[i];
        // Spreads the stops evenly, three of them at 0, 0.5 and 1; a single stop is set apart
        // because it would divide by zero.
        const double at = stops.size() == 1 ? 0 : static_cast<double>(i) / (stops.size() - 1);
        cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void drawLeaf(cairo_t* cr, double x, double y, double length, double width, double angleDeg,
              Rgba colour) {
    leafPath(cr, x, y, length, width, angleDeg);
    // The tip, found with the same angle that leafPath rotates by, so the gradient and the midrib
    // follow the leaf.
    const double ex = x + length * std::cos(rad(angleDeg)),
                 ey = y + length * std::sin(rad(angleDeg));
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, ex, ey);
    const Rgba a = lighter(colour, 0.25), b = darker(colour, 0.2);
    // Dark at the stem, lightest at 60 % of the length and the plain colour at the tip, all with
    // the alpha of the colour passed in.
    cairo_pattern_add_color_stop_rgba(p, 0, b.r, b.g, b.b, colour.a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, a.r, a.g, a.b, colour.a);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, colour.a);
    cairo_set_source(cr, p);
    // Keeps the path, because the edge is stroked along it next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, withAlpha(darker(colour, 0.45), 0.6 * colour.a));
    cairo_set_line_width(cr, std::max(1.0, width * 0.05));
    cairo_stroke(cr);
    // midrib
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + (ex - x) * 0.85, y + (ey - y) * 0.85);
    setColour(cr, withAlpha(lighter(colour, 0.5), 0.55 * colour.a));
    cairo_set_line_width(cr, std::max(1.0, width * 0.06));
    cairo_stroke(cr);
}

void drawGlow(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    // Fades to the same colour at alpha 0, so only the opacity changes towards the rim and no
    // other tint creeps in.
    radialGradient(cr, cx, cy, r, colour, withAlpha(colour, 0));
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
}

double textWidth(const std::string& text, double size) {
    // useFont changes the shared context, so the lock covers setting the size as well as
    // measuring.
    const std::lock_guard<std::mutex> hold(g_measureLock);
    cairo_t* cr = g_measure;
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                const TextStyle& style, double maxWidth) {
    const double asked = size;
    if (maxWidth > 0) {
        const double w = textWidth(text, size);
        // Scales straight to the limit: a text 300 wide at size 30 with room for 200 is drawn at
        // 20. The outline is not counted in this width.
        if (w > maxWidth) size *= maxWidth / w;
    }
    cairo_save(cr);
    useFont(cr, size);
    cairo_text_extents_t ink, cap;
    cairo_text_extents(cr, text.c_str(), &ink);
    // The height of an H sets the baseline whatever the letters are, so captions drawn at the same
    // cy and size line up with or without tails and accents.
    cairo_text_extents(cr, "H", &cap);
    // Centres the visible ink, not the advance, which also counts the blank space beside the
    // letters.
    const double x = cx - (ink.x_bearing + ink.width / 2);
    double y = cy - (cap.y_bearing + cap.height / 2);
    // Accents above capitals and tails below a line may stand out of a picture whose words sit
    // near its edge: such a text moves in just enough to keep its ink.
    {
        const double grow = style.outlineWidth;
        // The edges go to device pixels to be compared with the picture, and the excess is divided
        // by the vertical scale to get back to user units: 4 pixels over the top at scale 2 move
        // the text down by 2. The top is tested first and wins if both edges stick out. The target
        // must be an image surface for its height to be known.
        double top = y + ink.y_bearing - grow, bottom = y + ink.y_bearing + ink.height + grow;
        double dx = 0;
        cairo_user_to_device(cr, &dx, &top);
        dx = 0;
        cairo_user_to_device(cr, &dx, &bottom);
        const double height = cairo_image_surface_get_height(cairo_get_target(cr));
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (top < 0)
            y -= top / m.yy;
        else if (bottom + style.shadowOffset * m.yy > height)
            y -= (bottom + style.shadowOffset * m.yy - height) / m.yy;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Draws the text once, as shadow or as the text proper. The path is laid anew for each call,
    // because the closing fill uses it up.
    auto layer = [&](double dx, double dy, bool shadow) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + dx, y + dy);
        cairo_text_path(cr, text.c_str());
        if (style.outlineWidth > 0) {
            setColour(cr, shadow ? style.shadow : style.outline);
            // A stroke lies half inside the letter, where the fill then covers it, so double the
            // width leaves outlineWidth showing outside.
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        if (shadow) {
            setColour(cr, style.shadow);
        } else if (style.fillBottom.a > 0) {
            // Runs from the top of the capitals to the baseline; tails below it keep the bottom
            // colour.
            verticalGradient(cr, y + cap.y_bearing, y, style.fill, style.fillBottom);
        } else {
            setColour(cr, style.fill);
        }
        cairo_fill(cr);
    };
    if (style.shadowOffset > 0) layer(0, style.shadowOffset, true);
    layer(0, 0, false);
    // The shadow is added at the bottom only, as it falls straight down. The shrink combines both
    // ways of fitting: size 27 for an asked 30 under a squeeze of 0.8 logs 0.9 * 0.8 = 0.72.
    if (t_inkLog && !text.empty()) {
        const double grow = style.outlineWidth;
        double left = x + ink.x_bearing - grow, top = y + ink.y_bearing - grow;
        double right = x + ink.x_bearing + ink.width + grow;
        double bottom = y + ink.y_bearing + ink.height + grow + style.shadowOffset;
        cairo_user_to_device(cr, &left, &top);
        cairo_user_to_device(cr, &right, &bottom);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        t_inkLog->push_back(
            {text, left, top, right, bottom, size / asked * std::min(1.0, m.xx / m.yy)});
    }
    cairo_restore(cr);
    return size;
}

void drawNarrowedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                      const TextStyle& style, double maxWidth, double minSqueeze) {
    // The outline widens the ink by its width on each side.
    const double wide = textWidth(text, size) + 2 * style.outlineWidth;
    // With room for 150, a width of 200 and minSqueeze 0.8, the wanted 0.75 is held at 0.8.
    // drawText then gets 150 / 0.8 = 187.5 as its limit, less the outline, and makes up the rest
    // by a smaller size.
    const double squeeze = std::clamp(maxWidth / wide, minSqueeze, 1.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    drawText(cr, text, 0, 0, size, style, maxWidth / squeeze - 2 * style.outlineWidth);
    cairo_restore(cr);
}

namespace {

// The length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
    // Expects the first byte of valid UTF-8: 0xe3, which leads the Japanese kana, gives 3.
    return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

// Japanese and Chinese run without spaces: a line may break between any two of their
// characters (from the CJK radicals on, Hangul Jamo aside) but before no closing mark.
bool breaksAround(const std::string& ch) {
    // Comparing UTF-8 strings byte by byte orders them by code point, so plain string comparison
    // can test the ranges. Four-byte characters pass as well.
    return ch.size() >= 3 && ch >= "\u2e80" && !(ch >= "\uac00" && ch <= "\ud7af");
}
bool closes(const std::string& ch) {
    for (const char* mark : {"\u3001", "\u3002", "\uff01", "\uff0c", "\uff1a", "\uff1b", "\uff1f",
                             "\u300d", "\uff09", "\u30fc"})
        if (ch == mark) return true;
    return false;
}

} // namespace

std::vector<std::string> wrapText(const std::string& text, double size, double maxWidth) {
    std::vector<std::string> lines;
    std::string line, word;
    // What joins the next word to the line: a space, or nothing where a character broke.
    std::string joiner = " ";
    bool broke = false; // a line may break after the last character
    // Moves the finished word to the current line, or starts a new line with it when the two
    // together are too wide. A word too wide by itself is not split but gets a line of its own.
    auto flushWord = [&] {
        if (word.empty()) return;
        const std::string candidate = line.empty() ? word : line + joiner + word;
        if (!line.empty() && textWidth(candidate, size) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    auto breakHere = [&] {
        // After a space the word is already empty, and returning here keeps the space as joiner
        // between a Latin word and the character that follows it.
        if (word.empty()) return;
        flushWord();
        joiner.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::string ch = text.substr(i, sequenceLength(static_cast<unsigned char>(text[i])));
        i += ch.size();
        if (ch == " ") {
            flushWord();
            joiner = " ";
            broke = false;
        } else if (ch == "\n") {
            flushWord();
            // Pushed even when empty, so two newlines in a row leave a blank line; a newline at
            // the very end adds none, since the last line is pushed only if it holds text.
            lines.push_back(line);
            line.clear();
            joiner = " ";
            broke = false;
        } else if (closes(ch)) {
            // The mark joins the word before it without a break, so a full stop stays with its
            // character when that moves to the next line; the line may break after it.
            word += ch;
            broke = true;
        } else {
            // Breaks on either side of such a character, while Latin letters collect into one word
            // until a space, a newline or one of these characters ends it.
            if (broke || breaksAround(ch)) breakHere();
            word += ch;
            broke = breaksAround(ch);
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double drawParagraph(cairo_t* cr, const std::string& text, double cx, double y, double size,
                     double maxWidth, double lineHeight, const TextStyle& style) {
    for (const std::string& line : wrapText(text, size, maxWidth)) {
        // An empty line draws nothing but still takes its lineHeight.
        if (!line.empty()) drawText(cr, line, cx, y, size, style);
        y += lineHeight;
    }
    return y;
}

double Scatter::next() {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones of such a generator, and divides the other 24 by
    // 2^24, so the largest result stays just below 1. The state wraps at 32 bits, and the same
    // seed repeats the same sequence.
    return (state >> 8) / 16777216.0;
}

} // namespace assetgen
