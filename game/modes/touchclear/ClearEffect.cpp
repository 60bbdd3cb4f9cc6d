/*
 * Plays the level-clear flourish through actions that are all queued at creation, so nothing has
 * to drive it afterwards. create() hands over to init(), which adds the children at the screen's
 * centre and gives each its own timeline. Light and word open separately, then share one closing
 * move, which relies on both openings being over within the first second.
 */
#include "modes/touchclear/ClearEffect.h"

#include "app/Create.h"
#include "app/Globals.h"
#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"

#include <string>

namespace {

constexpr float kStarsSeconds = 2.5f;
constexpr int kTurns = 10;
constexpr float kTurnDegrees = 15, kTurnSeconds = 0.02f;

} // namespace

ClearEffect* ClearEffect::create() {
    auto* effect = new ClearEffect();
    effect->init();
    return finishCreate(effect, true);
}

void ClearEffect::init() {
    const qe::Size visible = qe::Director::instance().visibleSize();
    const float vw = visible.width, vh = visible.height, f = minRatio();
    const qe::Vec2 centre{vw / 2, vh / 2};

    qe::Sprite* light = newSprite("clear_light", centre.x, centre.y, this, 0, RatioMin);
    qe::Sprite* word = newSpriteLanguage("clear", centre.x, centre.y, this, 0, RatioMin);
    // The five steps add up to 0.6 s, so the pulse has ended before the shrink below takes over
    // the scale at 1 s.
    word->runAction(
        qe::Sequence::create({qe::ScaleTo::create(0.1f, 2.0f), qe::ScaleTo::create(0.2f, 0.7f),
                              qe::ScaleTo::create(0.1f, 1.2f), qe::ScaleTo::create(0.1f, 0.7f),
                              qe::ScaleTo::create(0.1f, 1.2f)}));
    qe::ParticleSystem* stars = showParticles("star.plist", this, centre, 0, RatioNone);
    stars->runAction(
        qe::Sequence::create({qe::DelayTime::create(kStarsSeconds), qe::RemoveSelf::create()}));

    light->setOpacity(0);
    // Ten turns of 0.02 s, each with a 0.02 s pause, follow the 0.5 s fade, so the light rests at
    // 0.9 s.
    light->runAction(qe::Sequence::create(
        {qe::FadeTo::create(0.5f, 255),
         qe::Repeat::create(qe::Sequence::create({qe::RotateBy::create(kTurnSeconds, kTurnDegrees),
                                                  qe::DelayTime::create(kTurnSeconds)}),
                            kTurns)}));

    const qe::Vec2 corner{vw - 100 * f, vh - 200 * f};
    for (qe::Sprite* sprite : {light, word}) {
        sprite->runAction(
            qe::Sequence::create({qe::DelayTime::create(1.0f), qe::MoveTo::create(0.5f, corner)}));
        sprite->runAction(
            qe::Sequence::create({qe::DelayTime::create(1.0f), qe::ScaleTo::create(0.5f, 0.5f),
                                  qe::DelayTime::create(0.5f)}));
    }
}
