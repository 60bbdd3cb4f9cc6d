/*
 * Tests the Classic options screen, where two pairs of buttons set the control scheme in g_nMode
 * and the turning direction in g_nClock. The globals and the screen size are set before the screen
 * is opened, and the tests then tap its items and read back the globals, the enabled states and
 * the sound traces.
 */
#include "modes/classic/ClassicModeOptionScene.h"

#include "engine/core/Sprite.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

class ClassicModeOptionSceneTest : public GameFixture {
protected:
    ClassicModeOptionScene* open() {
        ClassicModeOptionScene* screen =
            run<ClassicModeOptionScene>(ClassicModeOptionScene::createScene());
        // Drops what opening the screen recorded, so later checks see just the sounds of the taps.
        traces.clear();
        return screen;
    }
    // The enabled state of the buttons: on-screen buttons, touch, anticlockwise, clockwise.
    static std::array<bool, 4> enabled(const ClassicModeOptionScene* s) {
        return {s->buttonItem->isEnabled(), s->touchItem->isEnabled(), s->leftItem->isEnabled(),
                s->rightItem->isEnabled()};
    }
};

TEST_F(ClassicModeOptionSceneTest, TheChoicesInForceShowDisabled) {
    const struct {
        int mode, clock;
        std::array<bool, 4> enabled;
    } cases[] = {{0, 0, {false, true, true, false}}, {1, 1, {true, false, false, true}}};
    // Each screen is opened after the globals change, since the buttons take their first state
    // from them. Mode 0 and clock 0 disable the on-screen and clockwise buttons, the first and
    // last entries.
    for (const auto& c : cases) {
        g_nMode = c.mode;
        g_nClock = c.clock;
        EXPECT_EQ(enabled(open()), c.enabled) << c.mode << ", " << c.clock;
    }
}

TEST_F(ClassicModeOptionSceneTest, PressingTheOtherButtonOfAPairSwapsTheChoice) {
    ClassicModeOptionScene* screen = open();
    tap(screen->touchItem);
    EXPECT_EQ(g_nMode, 1);
    tap(screen->touchItem); // disabled now: nothing happens
    tap(screen->leftItem);
    EXPECT_EQ(g_nClock, 1);
    EXPECT_EQ(enabled(screen), (std::array<bool, 4>{true, false, false, true}));
    tap(screen->buttonItem);
    tap(screen->rightItem);
    EXPECT_EQ(g_nMode, 0);
    EXPECT_EQ(g_nClock, 0);
    // Five taps but four sounds: the tap on the disabled button is silent.
    EXPECT_EQ(traced("effect"), std::vector<std::string>(4, "button.mp3"));
}

TEST_F(ClassicModeOptionSceneTest, TheLayoutFollowsTheScreenAndBackReturnsToTheStart) {
    qe::Director::instance().setVisibleSize({320, 480});
    ClassicModeOptionScene* screen = open();
    qe::Node* board = screen->buttonItem->parent()->parent();
    EXPECT_FLOAT_EQ(board->positionY(), getY(570));
    // The board shrinks to the screen's height over 1136, about 0.42, while the item keeps its
    // unscaled place in its parent's coordinates. The back button's x is scaled directly: 35
    // becomes about 14.8.
    EXPECT_FLOAT_EQ(board->scale(), 480.0f / 1136);
    EXPECT_EQ(screen->buttonItem->position(), qe::Vec2(150, 530));
    qe::MenuItem* back = item(screen, 0);
    EXPECT_FLOAT_EQ(back->positionX(), 480.0f / 1136 * 35);
    back->activate();
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "StartScene");
}

} // namespace
} // namespace gametest
