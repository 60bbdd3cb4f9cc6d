/*
 * Steps through the clear effect's animation on one running scene and checks the light, the word
 * and the star particles at chosen moments. Each wait adds to the ones before it, so the checks
 * depend on their order: they fall at about 0.1, 0.5, 1, 1.5, 2.55 and 5.55 s.
 */
#include "modes/touchclear/ClearEffect.h"

#include "TouchClearFixture.h"
#include "engine/core/ParticleSystem.h"

namespace touchcleartest {
namespace {

class ClearEffectTest : public TouchClearFixture {};

TEST_F(ClearEffectTest, LightTurnsWordPulsesAndBothSettleTopRight) {
    qe::Layer* screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
    ClearEffect* effect = ClearEffect::create();
    screen->addChild(effect);
    // Both sprites are looked up by texture once and followed to the end; at(0) throws if one is
    // not there.
    qe::Sprite* light = spritesShowing(effect, "clear_light.png").at(0);
    qe::Sprite* word = spritesShowing(effect, "clear0.png").at(0);
    EXPECT_EQ(light->position(), qe::Vec2(320, 568));
    EXPECT_EQ(light->opacity(), 0);
    EXPECT_EQ(childrenOf<qe::ParticleSystem>(effect), 1);

    seconds(0.1f);
    EXPECT_FLOAT_EQ(word->scale(), 2) << "the pulse's first beat";
    seconds(0.4f);
    EXPECT_EQ(light->opacity(), 255);
    EXPECT_NEAR(light->rotation(), 0, 0.01) << "turning starts once the light is in";
    seconds(0.5f);
    EXPECT_FLOAT_EQ(light->rotation(), 150) << "ten turns of 15 degrees";
    EXPECT_FLOAT_EQ(word->scale(), 1.2f);

    seconds(0.5f);
    for (qe::Sprite* s : {light, word}) {
        EXPECT_EQ(s->position(), qe::Vec2(640 - 100, 1136 - 200));
        EXPECT_FLOAT_EQ(s->scale(), 0.5f);
    }
    seconds(1.05f);
    EXPECT_EQ(childrenOf<qe::ParticleSystem>(effect), 0) << "the stars go after 2.5 s";
    seconds(3);
    EXPECT_EQ(effect->children().size(), 2u) << "light and word stay";
    // Still 150 long after the tenth turn, so the turning has stopped instead of looping.
    EXPECT_FLOAT_EQ(light->rotation(), 150);
    EXPECT_TRUE(traced("missing").empty());
}

} // namespace
} // namespace touchcleartest
