/*
 * Supplies the parts tutorial screens are put together from. The HelpScene methods add the working
 * controls to the screen itself, while the two free functions draw a still game picture and its
 * mask into a parent the caller chooses, so a paged tutorial can repeat them with a different dx
 * for each page.
 */
#include "flow/help/HelpScene.h"

#include "app/GameBridges.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "flow/GameScreens.h"
#include "flow/MenuParts.h"
#include "flow/StartScene.h"

namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr qe::Color3B kCaptionColour{1, 244, 255};
constexpr qe::Color3B kBestColour{255, 202, 55};
// The score and best shown by every mock header.
constexpr int kShownScore = 23459;

qe::Size visible() {
    return qe::Director::instance().visibleSize();
}

void addLabel(const char* text, float size, float x, float y, qe::Node* parent,
              qe::Color3B colour) {
    newLabelTTF(text, kFont, size, x, y, parent, 0, RatioMin)->setColor(colour);
}

} // namespace

void HelpScene::onClickBack(qe::Ref* /*item*/) {
    playButtonSound();
    replaceSceneFading(StartScene::createScene());
    GameBridges::showAdmobBanner();
}

qe::Menu* HelpScene::addBackButton(int z) {
    const qe::Size size = visible();
    // The distance from the right edge scales with the height, as the button does through RatioY.
    qe::MenuItem* back = newButton(
        "help_btnBack", size.width - 40 * size.height / kDesignHeight, getY(80),
        [this](qe::Ref* item) { onClickBack(item); }, RatioY);
    qe::Menu* menu = addMenu(this, {back}, z);
    // The only button is both the focus's starting item and its back item.
    addMenuFocus(this, back, back);
    return menu;
}

void HelpScene::addTitle() {
    newSpriteLanguage("tutorial", visible().width / 2, getY(80), this, 0, RatioY);
}

// The header is laid out from pauseY, so another value moves it as a whole while the background
// stays. With a ratio of 1 and pauseY 1000, the caption is at 1040 and the score at 985.
void addMockScreen(qe::Node* parent, float pauseY, float dx) {
    const qe::Size size = visible();
    const float w = size.width, s = minRatio(), p = pauseY;
    newSprite("bg", dx + w / 2, size.height / 2, parent, 0, RatioXY);
    newSprite("btnPause", dx + w - 50 * s, p, parent, 0, RatioMin);
    addLabel("score", 42, dx + w / 2, p + 40 * s, parent, kCaptionColour);
    newSprite("scoreBg", dx + w / 2, p - 15 * s, parent, 0, RatioMin);
    newLabelTTF(addDotsToInt(kShownScore), kFont, 24, dx + w / 2, p - 15 * s, parent, 0, RatioMin);
    addLabel("HIGH", 20, dx + 70 * s, p + 50 * s, parent, kCaptionColour);
    addLabel("SCORE", 20, dx + 70 * s, p + 25 * s, parent, kCaptionColour);
    // The string returned by addDotsToInt lives until this call ends, so the pointer stays valid
    // throughout it.
    addLabel(addDotsToInt(kShownScore).c_str(), 20, dx + 70 * s, p - 15 * s, parent, kBestColour);
}

void addMask(qe::Node* parent, float dx) {
    const qe::Size size = visible();
    newSprite("help_mask", dx + size.width / 2, size.height / 2, parent, 0, RatioXY);
}
