/*
 * Moves a row of tutorial pages by swipe or by dot. Both ways set `page` and then call showCircle,
 * which brings the mark and the page layer to it. A derived screen must call addPageLayer and
 * addPageMark before input arrives, because the handlers use both nodes.
 */
#include "flow/help/PagedHelpScene.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "app/TouchInput.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "flow/help/HelpRules.h"

namespace {

float visibleWidth() {
    return qe::Director::instance().visibleSize().width;
}

} // namespace

PagedHelpScene::PagedHelpScene(int pages, float firstDot, float spacing)
    : pageCount(pages), firstDotX(firstDot), dotSpacing(spacing) {}

void PagedHelpScene::addSwipeListener() {
    listenToTouches(this);
}

void PagedHelpScene::addPageLayer() {
    pageLayer = qe::Layer::create();
    pageLayer->setPosition(0, 0);
    addChild(pageLayer, 0);
}

void PagedHelpScene::addDot(qe::Menu* menu, const std::string& stem, int p, float y) {
    qe::MenuItem* dot = newButton(
        stem, pageDotX(p, firstDotX, dotSpacing, visibleWidth()), y,
        [this](qe::Ref* item) { onClickButton(item); }, RatioY);
    // The tag carries the page number to onClickButton, which all dots share.
    dot->setTag(p);
    menu->addChild(dot);
}

void PagedHelpScene::addPageMark(const std::string& stem, float y) {
    pageMark =
        newSprite(stem, pageDotX(0, firstDotX, dotSpacing, visibleWidth()), y, this, 0, RatioY);
}

void PagedHelpScene::onClickButton(qe::Ref* item) {
    playButtonSound();
    page = senderTag(item);
    showCircle();
}

void PagedHelpScene::showCircle() {
    const float w = visibleWidth();
    // The mark jumps at once while the pages slide.
    pageMark->setPosition(pageDotX(page, firstDotX, dotSpacing, w), pageMark->positionY());
    // The layer moves left to bring a page on the right into view: on a 640-wide screen page 2
    // needs x = -1920.
    pageLayer->runAction(qe::MoveTo::create(kPageSlideSeconds, {-pageOffset(page, w), 0}));
}

bool PagedHelpScene::onTouchBegan(const qe::Touch& touch) {
    // Stops a slide still running, which would otherwise keep moving the layer against the finger.
    pageLayer->stopAllActions();
    touchStartX = convertToNodeSpace(touch.location).x;
    layerStartX = pageLayer->positionX();
    return true;
}

void PagedHelpScene::onTouchMoved(const qe::Touch& touch) {
    const float x = convertToNodeSpace(touch.location).x;
    pageLayer->setPosition(x + layerStartX - touchStartX, pageLayer->positionY());
}

void PagedHelpScene::onTouchEnded(const qe::Touch& touch) {
    page = pageAfterSwipe(page, touchStartX, convertToNodeSpace(touch.location).x, visibleWidth(),
                          pageCount);
    // Called even when the page is unchanged, so a short drag slides back into place.
    showCircle();
}
