#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <string>

// Buttons, icons, panels, banners and the number and word pictures.
namespace assetgen {

enum class Icon {
    None,
    Play,
    Star,
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    Apps,
    Home,
    Help,
    Settings,
    Pause,
    Back,
    Left,
    Right,
    Down,
    RotateLeft,
    RotateRight,
    Hand,
    Buttons,
};

// A white icon about size across centred on (cx, cy).
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgba colour = kWhite);

// A pill filling the canvas with a label (and an optional icon before it). Pressed: the "_hi"
// look, darker and sunk by a few pixels, without the drop shadow.
// modeIcon 1..4 puts a few cells of that game mode (Drag, Drop, Touch-clear, Hexagon) before
// the label instead of an icon.
void drawPill(Canvas& c, const std::string& label, Rgba colour, bool pressed = false,
              Icon icon = Icon::None, int modeIcon = 0);
// A round button with an icon and a small caption under it; dim shows the switched-off state.
void drawRoundButton(Canvas& c, Icon icon, const std::string& caption, Rgba colour,
                     bool dim = false);
// A rounded square button (Classic and Drop controls): the button fills side x side, centred.
void drawSquareButton(Canvas& c, Icon icon, Rgba colour, double side);

// A dark glass panel with a light rim at (x, y, w, h).
void drawGlassPanel(cairo_t* cr, double x, double y, double w, double h, double radius,
                    Rgba rim = withAlpha(kLeafLight, 0.55));
// A cream card with a leaf-green border, for the tutorial explanations.
void drawCard(cairo_t* cr, double x, double y, double w, double h);
// A wooden sign with the words, filling the canvas; two leaves on its upper corners.
void drawSign(Canvas& c, const std::string& text);
// A ribbon banner with folded ends in the colour, carrying the words.
void drawRibbon(Canvas& c, const std::string& text, Rgba colour);
// Big outlined words or digits filling the canvas, with a vertical gradient.
void drawWord(Canvas& c, const std::string& text, Rgba top, Rgba bottom);
// The keyboard focus marker's top-left corner: a sunny L with its corner in the canvas's top
// left, arms along the top and left edges; the game turns it for the other three corners.
void drawFocusCorner(Canvas& c);

} // namespace assetgen
