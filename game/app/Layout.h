#pragma once
// Screen layout on the 640 x 1136 design grid (origin top-left, y down) and the factory that
// builds the game's sprites, buttons, labels and particles from file-name stems.
//
// Positions handed to the factory are real coordinates (visible-size units, origin bottom-left,
// y up), usually made with getX/getY. The visible size is read anew at every call. Stems are
// expanded into picture names: "%s.png", language pictures "%s%d.png" with the language's number
// (app/Language.h; 0 in English), pressed pictures "%s_hi.png" / "%s%d_hi.png"; in a language
// other than English a captioned "%s.png" picture is "%s.<code>.png" where the asset generator
// drew one. Every built name must stay below 100 bytes. Labels show their text translated and
// in the language's font.
//
// Sprites, labels and particle systems are added to the given parent and returned; buttons are
// returned unattached for the caller's menu (a menu at (0, 0), so item positions are layer
// positions). The scene graph owns everything created here.

#include "engine/core/Geometry.h"
#include "engine/core/MenuItem.h"

#include <string>

namespace qe {
class Label;
class Node;
class ParticleSystem;
class Sprite;
} // namespace qe

// How a created node is scaled; W and H are the visible size. Compared as unsigned, so any
// value above 4 (or below 0) leaves the scale alone.
enum Ratio : int {
    RatioXY = 0,   // x by W / 640, y by H / 1136: stretched to the screen
    RatioX = 1,    // uniform W / 640
    RatioY = 2,    // uniform H / 1136
    RatioMin = 3,  // uniform min(W / 640, H / 1136), the width factor only when strictly smaller
    RatioXAlt = 4, // the same as RatioX
    RatioNone = 5, // untouched: pictures at their pixel size
};

inline constexpr float kDesignWidth = 640;
inline constexpr float kDesignHeight = 1136;

// Real x of design column n: W * n / 640 (extrapolates outside 0..640).
float getX(int n);
// Real y of design row n, counted from the top: H - H * n / 1136.
float getY(int n);
// The RatioMin factor.
float minRatio();
// The largest factor any ratio gives a node (max(W / 640, H / 1136)): the screen pixels per
// picture unit that the picture set has to cover.
float drawnScale();
void setScale(qe::Node* node, Ratio ratio);

// The stem of one member of a numbered picture family: numbered("title", 2) is "title2".
std::string numbered(const std::string& stem, int n);

// The file name of the stem's language picture, "%s%d.png" with the language's number.
std::string languagePicture(const std::string& stem);

// Picture "%s.png" of the stem: scaled, placed at (x, y), added to parent at z.
qe::Sprite* newSprite(const std::string& stem, float x, float y, qe::Node* parent, int z,
                      Ratio ratio);
// As newSprite with the language picture "%s%d.png" (the language's number).
qe::Sprite* newSpriteLanguage(const std::string& stem, float x, float y, qe::Node* parent, int z,
                              Ratio ratio);

// Buttons are named (MenuItem::name) by their stem; a toggle by its shown side's stem.
// One picture "%s.png" for normal, pressed and disabled; pressed and disabled tinted darker
// (normal colour minus 100 per channel, modulo 256).
qe::MenuItemSprite* newButton(const std::string& stem, float x, float y,
                              const qe::MenuItem::Callback& callback, Ratio ratio);
// As newButton with "%s%d.png".
qe::MenuItemSprite* newButtonLanguage(const std::string& stem, float x, float y,
                                      const qe::MenuItem::Callback& callback, Ratio ratio);
// "%s.png" normal, "%s_hi.png" pressed and disabled, no tint.
qe::MenuItemSprite* newButtonH(const std::string& stem, float x, float y,
                               const qe::MenuItem::Callback& callback, Ratio ratio);
// "%s%d.png" normal, "%s%d_hi.png" pressed and disabled, no tint.
qe::MenuItemSprite* newButtonHLanguage(const std::string& stem, float x, float y,
                                       const qe::MenuItem::Callback& callback, Ratio ratio);
// A toggle of two tinted-pressed items from "%s.png" of stemA and of stemB; shows stemA at
// creation and switches on every click before calling the callback (sender = the toggle).
qe::MenuItemToggle* newToggleButton(const std::string& stemA, const std::string& stemB, float x,
                                    float y, const qe::MenuItem::Callback& callback, Ratio ratio);

// A TrueType label (fontFile relative to the asset folder, size in pixels): placed, added to
// parent at z, then scaled.
qe::Label* newLabelTTF(const std::string& text, const std::string& fontFile, float fontSize,
                       float x, float y, qe::Node* parent, int z, Ratio ratio);
// The "ads" picture every screen carries at (0, 0) with anchor (0, 2), wholly below the visible
// area, stretched like the background.
qe::Sprite* addAdsSprite(qe::Node* parent);

// A particle system from a property-list file: placed, scaled, added to parent at z.
qe::ParticleSystem* showParticles(const std::string& plistFile, qe::Node* parent, qe::Vec2 position,
                                  int z, Ratio ratio);
