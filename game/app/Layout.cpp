/*
 * Turns design-grid positions and picture stems into scaled, placed nodes. The factory functions
 * resolve a stem to a file for the current language, build the node from it, and leave scaling and
 * placing to shared helpers. Nothing is cached: the visible size and the language are read during
 * each call, and no code here rescales or reloads a node that already exists.
 */
#include "app/Layout.h"

#include "app/Globals.h"
#include "app/Language.h"
#include "engine/core/Assets.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}
// Screen units per design unit across: a visible width of 1280 gives 2.
float widthFactor() {
    return visible().width / kDesignWidth;
}
float heightFactor() {
    return visible().height / kDesignHeight;
}

std::string fileName(const std::string& stem) {
    return stem + ".png";
}

// The stem of the picture to load: a language picture's stem with the language's number
// ("btnMenu0", "btnMenu3"); another captioned picture's the same in English and, in another
// language, with the language code ("btnStart.fr"). A picture without words is drawn in
// English only, for every language.
std::string shownStem(const std::string& stem, bool language) {
    // A language picture has a number even in English, so "btnMenu" becomes "btnMenu0", while any
    // other stem stays bare.
    const std::string english = language ? numbered(stem, 0) : stem;
    // The "::" is needed because the bool parameter hides the function of the same name. English
    // returns here without looking for a file.
    if (::language() == 0) return english;
    const std::string local =
        language ? numbered(stem, ::language()) : stem + "." + std::string(languageCode());
    // Only the plain picture is looked up. pairedButton adds "_hi" to the stem returned here, so a
    // local picture used by it needs its own "_hi" file beside it.
    return qe::Assets::exists(fileName(local)) ? local : english;
}

std::string pictureName(const std::string& stem, bool language) {
    return fileName(shownStem(stem, language));
}

// Pressed and disabled copies are the picture tinted 100 darker per channel (wrapping).
qe::Sprite* tintedSprite(const std::string& file) {
    qe::Sprite* sprite = qe::Sprite::create(file);
    const qe::Color3B c = sprite->color();
    // The subtraction is done in int and the cast brings it back to a byte: 255 becomes 155, but
    // 40 becomes 196, brighter than before.
    sprite->setColor({static_cast<std::uint8_t>(c.r - 100), static_cast<std::uint8_t>(c.g - 100),
                      static_cast<std::uint8_t>(c.b - 100)});
    return sprite;
}

qe::Sprite* placeSprite(const std::string& file, float x, float y, qe::Node* parent, int z,
                        Ratio ratio) {
    qe::Sprite* sprite = qe::Sprite::create(file);
    setScale(sprite, ratio);
    sprite->setPosition(x, y);
    parent->addChild(sprite, z);
    return sprite;
}

// stem: the item's name (MenuItem::name), the picture stem it was made from.
template <class Item>
Item* placeItem(Item* item, const std::string& stem, float x, float y, Ratio ratio) {
    // The name is the caller's stem, not the resolved file, so a button is called the same in
    // every language.
    item->setName(stem);
    setScale(item, ratio);
    item->setPosition(x, y);
    return item;
}

// One picture for all three states, pressed and disabled tinted.
qe::MenuItemSprite* tintedButton(const std::string& file, const qe::MenuItem::Callback& callback) {
    // The tinted picture is built twice because the pressed and disabled states each get a sprite
    // of their own.
    return qe::MenuItemSprite::create(qe::Sprite::create(file), tintedSprite(file),
                                      tintedSprite(file), callback);
}

// Normal picture and a separate "_hi" picture for pressed and disabled.
qe::MenuItemSprite* pairedButton(const std::string& stem, bool language,
                                 const qe::MenuItem::Callback& callback) {
    // Resolved once for both pictures, so normal and pressed cannot come from different languages:
    // "btnMenu3" goes with "btnMenu3_hi".
    const std::string shown = shownStem(stem, language);
    const std::string pressed = fileName(shown + "_hi");
    qe::Sprite* normal = qe::Sprite::create(fileName(shown));
    return qe::MenuItemSprite::create(normal, qe::Sprite::create(pressed),
                                      qe::Sprite::create(pressed), callback);
}

} // namespace

std::string numbered(const std::string& stem, int n) {
    return stem + std::to_string(n);
}

// On a visible width of 960, column 320 lies at 480.
float getX(int n) {
    return visible().width * static_cast<float>(n) / kDesignWidth;
}

float getY(int n) {
    const float h = visible().height;
    // Subtracting from the height turns the downward design axis into the upward screen axis: at
    // height 2272, row 100 lies 200 below the top, at 2072.
    return h - h * static_cast<float>(n) / kDesignHeight;
}

// At 1280 x 1136 the factors are 2 and 1, so this gives 1 and drawnScale gives 2.
float minRatio() {
    const float w = widthFactor(), h = heightFactor();
    return w < h ? w : h;
}

float drawnScale() {
    return std::max(widthFactor(), heightFactor());
}

void setScale(qe::Node* node, Ratio ratio) {
    switch (static_cast<unsigned>(ratio)) {
    case RatioXY:
        // The two axes are scaled independently, so a picture is distorted whenever the screen's
        // proportions differ from the design's.
        node->setScaleX(widthFactor());
        node->setScaleY(heightFactor());
        break;
    case RatioX:
    case RatioXAlt:
        node->setScale(widthFactor());
        break;
    case RatioY:
        node->setScale(heightFactor());
        break;
    case RatioMin:
        node->setScale(minRatio());
        break;
    // RatioNone ends up here, as does a negative value, which the cast to unsigned has made large.
    default:
        break;
    }
}

// Falls back to the English picture when the language has none: in French "btnMenu" gives
// "btnMenu3.png" if that file exists, else "btnMenu0.png".
std::string languagePicture(const std::string& stem) {
    return pictureName(stem, true);
}

qe::Sprite* newSprite(const std::string& stem, float x, float y, qe::Node* parent, int z,
                      Ratio ratio) {
    // Passing false still allows a translated picture: in French the stem "btnStart" loads
    // "btnStart.fr.png" where it exists.
    return placeSprite(pictureName(stem, false), x, y, parent, z, ratio);
}

qe::Sprite* newSpriteLanguage(const std::string& stem, float x, float y, qe::Node* parent, int z,
                              Ratio ratio) {
    return placeSprite(pictureName(stem, true), x, y, parent, z, ratio);
}

qe::MenuItemSprite* newButton(const std::string& stem, float x, float y,
                              const qe::MenuItem::Callback& callback, Ratio ratio) {
    // The item is scaled and placed but has no parent yet; the caller has to add it to a menu.
    return placeItem(tintedButton(pictureName(stem, false), callback), stem, x, y, ratio);
}

qe::MenuItemSprite* newButtonLanguage(const std::string& stem, float x, float y,
                                      const qe::MenuItem::Callback& callback, Ratio ratio) {
    return placeItem(tintedButton(pictureName(stem, true), callback), stem, x, y, ratio);
}

qe::MenuItemSprite* newButtonH(const std::string& stem, float x, float y,
                               const qe::MenuItem::Callback& callback, Ratio ratio) {
    return placeItem(pairedButton(stem, false, callback), stem, x, y, ratio);
}

qe::MenuItemSprite* newButtonHLanguage(const std::string& stem, float x, float y,
                                       const qe::MenuItem::Callback& callback, Ratio ratio) {
    return placeItem(pairedButton(stem, true, callback), stem, x, y, ratio);
}

qe::MenuItemToggle* newToggleButton(const std::string& stemA, const std::string& stemB, float x,
                                    float y, const qe::MenuItem::Callback& callback, Ratio ratio) {
    auto side = [](const std::string& stem) {
        const std::string file = pictureName(stem, false);
        // A side has no disabled picture and no callback of its own; the callback is given to the
        // toggle that holds both sides.
        qe::MenuItemSprite* item = qe::MenuItemSprite::create(qe::Sprite::create(file),
                                                              tintedSprite(file), nullptr, nullptr);
        item->setName(stem);
        return item;
    };
    qe::MenuItemSprite* first = side(stemA);
    qe::MenuItemSprite* second = side(stemB);
    // Unnamed itself, the toggle goes by its shown side's name.
    return placeItem(qe::MenuItemToggle::create(callback, {first, second}), "", x, y, ratio);
}

qe::Label* newLabelTTF(const std::string& text, const std::string& fontFile, float fontSize,
                       float x, float y, qe::Node* parent, int z, Ratio ratio) {
    // The text is the catalog key, so callers pass the English wording. fontFor may replace the
    // requested font file, and fontSize applies before the ratio scales the label.
    qe::Label* label = qe::Label::create(translated(text), fontFor(fontFile), fontSize);
    label->setPosition(x, y);
    parent->addChild(label, z);
    setScale(label, ratio);
    return label;
}

qe::ParticleSystem* showParticles(const std::string& plistFile, qe::Node* parent, qe::Vec2 position,
                                  int z, Ratio ratio) {
    qe::ParticleSystem* particles = qe::ParticleSystem::create(plistFile);
    particles->setPosition(position);
    setScale(particles, ratio);
    parent->addChild(particles, z);
    return particles;
}

qe::Sprite* addAdsSprite(qe::Node* parent) {
    qe::Sprite* ads = newSprite("ads", 0, 0, parent, 0, RatioXY);
    // An anchor of 2 lies two picture heights above the bottom edge. With that point at y 0, the
    // picture reaches from two heights below the screen's bottom to one height below it.
    ads->setAnchorPoint({0, 2});
    return ads;
}
