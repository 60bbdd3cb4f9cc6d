/*
 * Shows the banner by running two actions side by side on one sprite, a slide and a fade, both
 * about a second long.
 */
#include "flow/NoSpaceBanner.h"

#include "app/Layout.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"

namespace {

constexpr int kBannerZ = 10;

} // namespace

void showNoSpaceBanner(qe::Node* screen, float boardY, float scale) {
    const qe::Size size = qe::Director::instance().visibleSize();
    // Made off screen to the left and transparent. The 0.01-second move then puts it in the
    // middle, 50 scaled units above boardY, while it is still almost invisible.
    qe::Sprite* banner =
        newSpriteLanguage("noSpace", -size.width / 2, boardY, screen, kBannerZ, RatioMin);
    banner->setOpacity(0);
    banner->runAction(
        qe::Sequence::create({qe::MoveTo::create(0.01f, {size.width / 2, boardY + 50 * scale}),
                              qe::MoveTo::create(1, {size.width / 2, boardY - 100 * scale})}));
    banner->runAction(
        qe::Sequence::create({qe::FadeTo::create(0.5f, 255), qe::FadeTo::create(0.5f, 0)}));
    qe::Audio::instance().playEffect("fail.mp3", false, 1, 0, 1);
}
