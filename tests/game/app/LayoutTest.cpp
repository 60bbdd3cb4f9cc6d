/*
 * Checks how the layout helpers turn design-grid numbers into screen positions and scales, and how
 * they build sprites, buttons, toggles, labels and particles from picture names and texts. Each
 * test starts at the 640 x 1136 design size that the base fixture sets, where position and scale
 * factors are 1, and tests that need visible scaling switch to a smaller size first. The later
 * tests change the current language, which alters the picture names, label texts, fonts and digit
 * grouping that the same helper calls give. What is created hangs under one shared layer or is
 * inspected without a parent.
 */
#include "app/Layout.h"

#include "app/Globals.h"
#include "app/Language.h"
#include "engine/core/Label.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "tests/game/app/GameFixture.h"

#include <string>

namespace gametest {
namespace {

class LayoutTest : public GameFixture {
protected:
    // Call it before creating nodes: the helpers work out a scale when they are called, from the
    // visible size of that moment.
    void useSize(float w, float h) { qe::Director::instance().setVisibleSize({w, h}); }
    static std::string picture(qe::Sprite* s) { return s->texture()->name(); }
    // The initializer runs before SetUp and the destructor after TearDown, so the layer has to
    // last through the engine's set-up and reset. The retain gives the fixture a reference of its
    // own for that time, and the destructor gives it back.
    qe::Layer* parent = [] {
        qe::Layer* layer = qe::Layer::create();
        layer->retain();
        return layer;
    }();
    ~LayoutTest() override { parent->release(); }
};

// One n goes through both functions, though columns count in 640ths of the width and rows in
// 1136ths of the height, from the top down. At 320 x 480, n = 640 gives x = 640 * 320 / 640 = 320
// and y = 480 - 480 * 640 / 1136, about 209.6. Nothing is clamped: n = 1136 gives x = 568, beyond
// the right edge.
TEST_F(LayoutTest, DesignGridMapsToTheVisibleArea) {
    const struct {
        float w, h;
        int n;
        float x, y;
    } cases[] = {
        {640, 1136, 320, 320, 816},
        {640, 1136, 568, 568, 568},
        {640, 1136, 0, 0, 1136},
        {640, 1136, 1136, 1136, 0},
        {320, 480, 640, 320, 480 - 480 * 640.0f / 1136},
        {320, 480, 0, 0, 480},
        {320, 480, 1136, 568, 0},
        // Outside the grid the mapping extrapolates: negative rows lie above the top edge.
        {320, 480, -600, -300, 480 + 480 * 600.0f / 1136},
    };
    for (const auto& c : cases) {
        useSize(c.w, c.h);
        EXPECT_FLOAT_EQ(getX(c.n), c.x) << c.w << "x" << c.h << " n=" << c.n;
        EXPECT_FLOAT_EQ(getY(c.n), c.y) << c.w << "x" << c.h << " n=" << c.n;
    }
}

// Ratio 0 scales each axis by its own factor, 1 uses the width factor, 2 the height factor, 3 the
// smaller and 4 the larger. At 320 x 480 the factors are 0.5 and about 0.42, so 3 takes the
// height's and 4 the width's. Other values, negative ones included, leave the node's scale alone.
TEST_F(LayoutTest, EveryRatioScalesByItsFactor) {
    const float wide = 320.0f / 640, tall = 480.0f / 1136; // 320 x 480: height factor smaller
    const struct {
        float w, h;
        int ratio;
        float sx, sy;
    } cases[] = {
        {640, 1136, 0, 1, 1},
        {640, 1136, 1, 1, 1},
        {640, 1136, 2, 1, 1},
        {640, 1136, 3, 1, 1},
        {640, 1136, 4, 1, 1},
        {640, 1136, 5, 2, 2},
        {320, 480, 0, wide, tall},
        {320, 480, 1, wide, wide},
        {320, 480, 2, tall, tall},
        {320, 480, 3, tall, tall},
        {320, 480, 4, wide, wide},
        {320, 480, 5, 2, 2},
        {320, 480, 9, 2, 2},
        {320, 480, -1, 2, 2},
        // The width factor only when strictly smaller: 320 x 1136 gives 0.5 against 1.
        {320, 1136, 3, wide, wide},
        {640, 640, 3, 640.0f / 1136, 640.0f / 1136},
    };
    for (const auto& c : cases) {
        useSize(c.w, c.h);
        qe::Node* node = qe::Node::create();
        // A starting scale that no factor in the table equals: with the default of 1, a ratio that
        // leaves the node alone would look the same as one that sets 1 at the design size.
        node->setScale(2);
        setScale(node, static_cast<Ratio>(c.ratio));
        EXPECT_FLOAT_EQ(node->scaleX(), c.sx) << c.w << "x" << c.h << " ratio " << c.ratio;
        EXPECT_FLOAT_EQ(node->scaleY(), c.sy) << c.w << "x" << c.h << " ratio " << c.ratio;
    }
}

TEST_F(LayoutTest, SpritesAreScaledPlacedAndAdded) {
    useSize(320, 480);
    qe::Sprite* plain = newSprite("bg", 10, 20, parent, 3, RatioY);
    qe::Sprite* language = newSpriteLanguage("title2", 30, 40, parent, 1, RatioNone);
    EXPECT_EQ(picture(plain), "bg.png");
    // The language's number is appended to the base name: "title2" with number 0 becomes
    // "title20".
    EXPECT_EQ(picture(language), "title20.png");
    EXPECT_EQ(plain->parent(), parent);
    EXPECT_EQ(plain->localZOrder(), 3);
    EXPECT_EQ(plain->position(), qe::Vec2(10, 20));
    EXPECT_FLOAT_EQ(plain->scale(), 480.0f / 1136);
    EXPECT_FLOAT_EQ(language->scale(), 1);
}

// One picture serves all three states, so only the tint tells them apart.
TEST_F(LayoutTest, TintedButtonsShowOnePictureDarkerWhenPressedOrDisabled) {
    const qe::Color3B pressedTint{155, 155, 155};
    const struct {
        qe::MenuItemSprite* item;
        const char* file;
    } cases[] = {
        {newButton("btnHelp", 0, 0, nullptr, RatioNone), "btnHelp.png"},
        {newButtonLanguage("btnRestart", 0, 0, nullptr, RatioNone), "btnRestart0.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture(c.item->normalImage()), c.file);
        EXPECT_EQ(picture(c.item->selectedImage()), c.file);
        EXPECT_EQ(picture(c.item->disabledImage()), c.file);
        EXPECT_EQ(c.item->normalImage()->color(), qe::Color3B::white());
        EXPECT_EQ(c.item->selectedImage()->color(), pressedTint);
        EXPECT_EQ(c.item->disabledImage()->color(), pressedTint);
    }
}

// The "_hi" goes after the language number, as in "btnTouch0_hi". The disabled state shares the
// pressed picture.
TEST_F(LayoutTest, TwoPictureButtonsUseTheHiPictureUntinted) {
    const struct {
        qe::MenuItemSprite* item;
        const char *normal, *pressed;
    } cases[] = {
        {newButtonH("btnStart", 0, 0, nullptr, RatioNone), "btnStart.png", "btnStart_hi.png"},
        {newButtonHLanguage("btnTouch", 0, 0, nullptr, RatioNone), "btnTouch0.png",
         "btnTouch0_hi.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture(c.item->normalImage()), c.normal);
        EXPECT_EQ(picture(c.item->selectedImage()), c.pressed);
        EXPECT_EQ(picture(c.item->disabledImage()), c.pressed);
        EXPECT_EQ(c.item->selectedImage()->color(), qe::Color3B::white());
    }
}

// The ratio affects the size only; the position stays as passed. The button comes back without a
// parent, so the caller has to add it to a menu.
TEST_F(LayoutTest, ButtonsAreScaledThenPlaced) {
    useSize(320, 480);
    qe::MenuItemSprite* item = newButton("btnHome", 50, 60, nullptr, RatioMin);
    EXPECT_FLOAT_EQ(item->scale(), 480.0f / 1136);
    EXPECT_EQ(item->position(), qe::Vec2(50, 60));
    EXPECT_EQ(item->parent(), nullptr);
}

TEST_F(LayoutTest, ToggleStartsOnTheFirstPictureAndSwitchesBeforeTheCallback) {
    // 99 is no valid index, so a callback that never runs fails the last check too.
    unsigned indexSeen = 99;
    // Declared ahead of the call because the callback captures it by reference and reads it only
    // on activation, after the assignment.
    qe::MenuItemToggle* toggle = nullptr;
    toggle = newToggleButton(
        "btnMusicOn", "btnMusicOff", 5, 6, [&](qe::Ref*) { indexSeen = toggle->selectedIndex(); },
        RatioNone);
    ASSERT_EQ(toggle->subItems().size(), 2u);
    auto side = [&](std::size_t i) {
        return static_cast<qe::MenuItemSprite*>(toggle->subItems()[i]);
    };
    EXPECT_EQ(picture(side(0)->normalImage()), "btnMusicOn.png");
    EXPECT_EQ(picture(side(1)->normalImage()), "btnMusicOff.png");
    EXPECT_EQ(side(1)->selectedImage()->color(), (qe::Color3B{155, 155, 155}));
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    toggle->activate();
    EXPECT_EQ(indexSeen, 1u);
}

TEST_F(LayoutTest, LabelsAndParticlesJoinTheirParentScaled) {
    useSize(320, 480);
    qe::Label* label = newLabelTTF("HIGH", "fonts/font.ttf", 20, 7, 8, parent, 2, RatioMin);
    EXPECT_EQ(label->string(), "HIGH");
    // The font size stays as requested; the node's scale does the shrinking.
    EXPECT_FLOAT_EQ(label->fontSize(), 20);
    EXPECT_EQ(label->parent(), parent);
    EXPECT_EQ(label->position(), qe::Vec2(7, 8));
    EXPECT_FLOAT_EQ(label->scale(), 480.0f / 1136);

    qe::ParticleSystem* particles = showParticles("star.plist", parent, {9, 10}, 0, RatioY);
    EXPECT_EQ(particles->parent(), parent);
    EXPECT_EQ(particles->position(), qe::Vec2(9, 10));
    EXPECT_FLOAT_EQ(particles->scale(), 480.0f / 1136);
}

TEST_F(LayoutTest, AdsPictureHangsBelowTheScreen) {
    qe::Sprite* ads = addAdsSprite(parent);
    EXPECT_EQ(picture(ads), "ads.png");
    EXPECT_EQ(ads->position(), qe::Vec2(0, 0));
    // An anchor of 2 puts the origin two heights above the picture's bottom: a picture 100 high at
    // y = 0 spans -200 to -100.
    EXPECT_EQ(ads->anchorPoint(), qe::Vec2(0, 2));
    EXPECT_LT(ads->boundingBox().maxY(), 0.001f);
}

TEST_F(LayoutTest, AnotherLanguageHasItsPicturesTextsAndDigitGroups) {
    // The dereference needs a code from the language list, since others yield no number. French is
    // number 3, hence "title23" below.
    setLanguage(*languageNumber("fr"));
    EXPECT_EQ(picture(newSpriteLanguage("title2", 0, 0, parent, 0, RatioNone)), "title23.png");
    qe::MenuItemSprite* restart = newButtonLanguage("btnRestart", 0, 0, nullptr, RatioNone);
    EXPECT_EQ(picture(restart->normalImage()), "btnRestart3.png");
    EXPECT_EQ(restart->name(), "btnRestart"); // the state dump's name stays
    qe::MenuItemSprite* start = newButtonH("btnStart", 0, 0, nullptr, RatioNone);
    // A picture asked for without a language number can still have a version for the language,
    // marked by its code, with "_hi" after the code.
    EXPECT_EQ(picture(start->normalImage()), "btnStart.fr.png");
    EXPECT_EQ(picture(start->selectedImage()), "btnStart.fr_hi.png");
    // Pictures without words exist once, for every language.
    EXPECT_EQ(picture(newSprite("bg", 0, 0, parent, 0, RatioNone)), "bg.png");
    EXPECT_EQ(picture(newSpriteLanguage("help_touch_clear_mode_board", 0, 0, parent, 0, RatioNone)),
              "help_touch_clear_mode_board0.png");
    EXPECT_EQ(newLabelTTF("GAME OVER", "fonts/font.ttf", 20, 0, 0, parent, 0, RatioNone)->string(),
              "PARTIE TERMINÉE");
    // A text without a translation passes through unchanged.
    EXPECT_EQ(newLabelTTF("23", "fonts/font.ttf", 20, 0, 0, parent, 0, RatioNone)->string(), "23");
    // French groups digits with no-break spaces, so a number can't wrap in the middle.
    EXPECT_EQ(addDotsToInt(1234567), "1\u00a0234\u00a0567");
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(traces.empty()) << traces.front(); // nothing missing

    setLanguage(*languageNumber("de"));
    EXPECT_EQ(addDotsToInt(1234567), "1.234.567");
    // A script the game font lacks is drawn in the font cut for the language.
    setLanguage(*languageNumber("ja"));
    qe::Label* japanese = newLabelTTF("SCORE", "fonts/font.ttf", 20, 0, 0, parent, 0, RatioNone);
    EXPECT_EQ(japanese->string(), "スコア");
    EXPECT_EQ(japanese->fontFile(), "fonts/font-ja.otf");
    setLanguage(0);
    EXPECT_EQ(addDotsToInt(1234567), "1,234,567");
    EXPECT_EQ(picture(newSpriteLanguage("title2", 0, 0, parent, 0, RatioNone)), "title20.png");
}

TEST_F(LayoutTest, AMissingCatalogIsReportedAndLeavesTheEnglishTexts) {
    // The root has to change before the language does, because setLanguage is what looks for the
    // catalog.
    qe::Assets::setRoot(folder.path());
    setLanguage(*languageNumber("ja"));
    EXPECT_EQ(traces, std::vector<std::string>{"missing locale/ja.mo"});
    // The switch itself still takes effect; only the texts fall back to their English keys.
    EXPECT_EQ(languageCode(), "ja");
    EXPECT_EQ(translated("GAME OVER"), "GAME OVER");
    qe::Assets::setRoot(QUARVOS_ASSET_DIR);
}

} // namespace
} // namespace gametest
