/*
 * Plays the removal flash as short-lived nodes that take themselves off the parent. Each ring is a
 * sprite running two action sequences side by side, one for opacity and one for scale. The large
 * ring carries the sound and the small one starts the particles, so leaving out the large ring
 * also silences the effect.
 */
#include "app/RemovalEffect.h"

#include "app/Layout.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Audio.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"

#include <cstdio>
#include <vector>

namespace {

constexpr float kFadeIn = 0.01f, kShown = 0.25f, kFadeOut = 0.25f, kGrow = 0.5f;
constexpr float kLargeScale = 0.375f, kSmallScale = 0.09375f;
constexpr float kParticleSeconds = 5;

void showParticle(qe::Node* parent, qe::Vec2 centre, int colour, int colours) {
    // A colour outside the range has no particle file to load, so the rings then play alone.
    if (colour < 1 || colour > colours) return;
    char plist[32];
    std::snprintf(plist, sizeof plist, "pub%d.plist", colour);
    qe::ParticleSystem* particles = showParticles(plist, parent, centre, 0, RatioNone);
    particles->runAction(
        qe::Sequence::create({qe::DelayTime::create(kParticleSeconds), qe::RemoveSelf::create()}));
}

// One ring: fades in at delay (with sound beside the fade-in when given), shows, fades out,
// while it grows after its fade-in (onStart, when given, runs first) and then goes.
void flash(qe::Node* parent, const RemovalEffect& e, float from, float to,
           qe::FiniteTimeAction* sound, qe::FiniteTimeAction* onStart) {
    qe::Sprite* sprite = qe::Sprite::create(e.picture);
    sprite->setPosition(e.centre);
    sprite->setScale(from);
    // Keeps the ring unseen while the delay runs, as the sprite is already on the parent.
    sprite->setOpacity(0);
    parent->addChild(sprite);
    std::vector<qe::FiniteTimeAction*> fade{qe::DelayTime::create(e.delay)};
    if (sound && e.soundBeforeFadeIn) fade.push_back(sound);
    fade.push_back(qe::FadeTo::create(kFadeIn, 255));
    if (sound && !e.soundBeforeFadeIn) fade.push_back(sound);
    fade.push_back(qe::DelayTime::create(kShown));
    fade.push_back(qe::FadeTo::create(kFadeOut, 0));
    sprite->runAction(qe::Sequence::create(fade));
    // Waiting out the fade-in as well makes both sequences end together: with a delay of 0.1
    // growth runs from 0.11 to 0.61, just when the fade-out finishes, so RemoveSelf cuts nothing
    // short.
    std::vector<qe::FiniteTimeAction*> grow{qe::DelayTime::create(e.delay + kFadeIn)};
    if (onStart) grow.push_back(onStart);
    grow.push_back(qe::ScaleTo::create(kGrow, to));
    grow.push_back(qe::RemoveSelf::create());
    sprite->runAction(qe::Sequence::create(grow));
}

} // namespace

void showRemovalEffect(qe::Node* parent, const RemovalEffect& effect) {
    if (effect.withLargeFlash) {
        qe::FiniteTimeAction* sound = nullptr;
        // With no file name the action stays null, and flash leaves it out of the sequence.
        if (!effect.sound.empty())
            sound = qe::CallFunc::create(
                [file = effect.sound] { qe::Audio::instance().playEffect(file); });
        flash(parent, effect, kLargeScale, 1, sound, nullptr);
    }
    // The callback copies the values it needs, because it runs after the delay, when the caller's
    // effect may be gone.
    flash(parent, effect, kSmallScale, kLargeScale, nullptr,
          qe::CallFunc::create(
              [parent, centre = effect.centre, colour = effect.colour, colours = effect.colours] {
                  showParticle(parent, centre, colour, colours);
              }));
}
