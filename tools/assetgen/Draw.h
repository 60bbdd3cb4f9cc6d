#pragma once

#include "Palette.h"
#include "engine/core/MessageCatalog.h"

#include <cairo.h>
#include <numbers>
#include <string>
#include <vector>

// Drawing vocabulary shared by every picture: paths, fills and the game font's text.
// Coordinates are cairo's: pixels, origin top-left, y down.
namespace assetgen {

inline constexpr double kPi = std::numbers::pi;

// Loads the TrueType file through FreeType (not fontconfig) and keeps it for every later text
// call. Returns false when the file cannot be read as a font.
bool loadFont(const std::string& path);
// Loads a further font, for the captions of a language whose script the game font lacks; kept
// until unloadFont. Returns its number for setCaptionLanguage, -1 when it cannot be read.
int loadCaptionFont(const std::string& path);
void unloadFont();

// The language the calling thread draws its captions in: the catalog that translates them
// (null: English) and the font number loadCaptionFont gave (-1: the game font).
void setCaptionLanguage(const qe::MessageCatalog* catalog, int font);
// The English caption in the calling thread's caption language.
std::string tr(const char* english);
// Where one drawn text's ink lies, in the picture's pixels (outline and shadow included), and
// how far it was made smaller to fit its room: the size used over the size asked for, times
// the narrowing (1: drawn as asked).
struct InkBox {
    std::string text;
    double left, top, right, bottom;
    double shrink;
};
// Collects the ink of every text the calling thread draws into the log (null: no more).
void recordInk(std::vector<InkBox>* log);

// Marks an English caption for the catalogs where tr() is called on it later.
#define N_(text) text

void setColour(cairo_t* cr, Rgba c);

// Paths (each starts a new sub-path; the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Pointy-top hexagon filling the box (vertical sides from h/4 to 3h/4).
void hexagonPath(cairo_t* cr, double x, double y, double w, double h);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = -90);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void circlePath(cairo_t* cr, double cx, double cy, double r);
// The circle of radius r stretched by sx across and sy down, centred on (cx, cy).
void ellipsePath(cairo_t* cr, double cx, double cy, double r, double sx, double sy);
// A pointed leaf from its stem (x, y), length along the angle (degrees, 0 = right, clockwise).
void leafPath(cairo_t* cr, double x, double y, double length, double width, double angleDeg);

// Sources.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
void verticalGradient(cairo_t* cr, double y0, double y1, const std::vector<Rgba>& stops);
void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);

// Fills a leaf with a light-to-dark gradient along it and draws its midrib.
void drawLeaf(cairo_t* cr, double x, double y, double length, double width, double angleDeg,
              Rgba colour);
// A soft round glow that fades to nothing at radius r.
void drawGlow(cairo_t* cr, double cx, double cy, double r, Rgba colour);

struct TextStyle {
    Rgba fill = kWhite;
    Rgba outline = kInk;
    double outlineWidth = 0; // 0: no outline
    double shadowOffset = 0; // 0: no drop shadow
    Rgba shadow = withAlpha(kInk, 0.5);
    Rgba fillBottom = {0, 0, 0, 0}; // alpha > 0: vertical gradient from fill to this
};

// Width of the text at the size, in pixels (advance, not ink).
double textWidth(const std::string& text, double size);
// Draws the text centred on (cx, cy) (the middle of capital letters), shrunk so that it fits in
// maxWidth when maxWidth > 0. Returns the size used.
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                const TextStyle& style, double maxWidth = 0);
// As drawText for words that should keep their height in a narrow space: narrowed first (to no
// less than minSqueeze of their width), then shrunk, until they fit in maxWidth.
void drawNarrowedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                      const TextStyle& style, double maxWidth, double minSqueeze);
// Breaks the text at spaces into lines no wider than maxWidth at the size.
std::vector<std::string> wrapText(const std::string& text, double size, double maxWidth);
// Draws wrapped lines centred on cx, the first line's middle at y, lineHeight apart.
// Returns the y after the last line.
double drawParagraph(cairo_t* cr, const std::string& text, double cx, double y, double size,
                     double maxWidth, double lineHeight, const TextStyle& style);

// A small deterministic pseudo-random sequence for scattering leaves and dots.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state(seed * 2654435761u + 1u) {}
    double next(); // 0 <= value < 1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state;
};

} // namespace assetgen
