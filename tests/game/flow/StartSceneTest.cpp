/*
 * Checks the screen between mode selection and game, in its Classic form with the draggable strip
 * of speeds and in the form the other modes share. The open helper sets the mode, builds the
 * screen and empties the traces; globals such as g_nSpeed and kxv_guide must be set before it.
 * Strip tests send touches to the dispatcher and compare the number positions, their scales and
 * g_nSpeed. The remaining tests use the menu or call handlers directly, then wait for the screen
 * that should follow.
 */
#include "flow/StartScene.h"

#include "engine/core/Sprite.h"
#include "tests/game/app/GameFixture.h"

#include <cmath>

namespace gametest {
namespace {

class StartSceneTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Gives the eight effect pictures a size of 400 by 150, registered before a test opens its
        // screen.
        for (int i = 0; i < 8; ++i)
            backend.nullRender().setFakePicture("boardSpeedEffects" + std::to_string(i) + ".png",
                                                {400, 150});
    }
    // Clears the traces after building, so comparisons start with the first action of the test.
    StartScene* open(int mode) {
        g_nEnterMode = mode;
        StartScene* screen = run<StartScene>(StartScene::createScene());
        traces.clear();
        return screen;
    }
    // Where number i stands on the screen.
    static float numberX(const StartScene* s, int i) {
        // A number's position is relative to the strip, so both x values have to be added to get
        // the place on the screen.
        return s->speedLayer->positionX() +
               s->speedNumbers[static_cast<std::size_t>(i)]->positionX();
    }
    // Moves the finger in ten equal steps with a frame before each, as a real drag would arrive.
    // The frame after the release lets the strip settle before the caller looks at it.
    static void drag(float fromX, float toX, float y) {
        auto& touches = qe::TouchDispatcher::instance();
        touches.touchBegan({fromX, y});
        for (int step = 1; step <= 10; ++step) {
            frames(1);
            touches.touchMoved({fromX + (toX - fromX) * static_cast<float>(step) / 10, y});
        }
        touches.touchEnded({toX, y});
        frames(1);
    }
};

TEST_F(StartSceneTest, ClassicOpensWithTheChosenSpeedCentredAtFullSize) {
    const struct {
        float w, h;
        int speed;
    } cases[] = {{640, 1136, 1}, {320, 480, 1}, {640, 1136, 7}};
    for (const auto& c : cases) {
        // The size must be set before the screen is built, because positions and scales are taken
        // from it.
        qe::Director::instance().setVisibleSize({c.w, c.h});
        g_nSpeed = c.speed;
        StartScene* screen = open(kModeClassic);
        // Sizes follow the height alone: at 320 by 480 the factor is 480 / 1136, about 0.42,
        // although the width has halved.
        const float k = c.h / 1136;
        // Speeds count from 1 and the numbers from 0, so speed 7 is centred through index 6.
        const int centred = c.speed - 1;
        EXPECT_FLOAT_EQ(numberX(screen, centred), c.w / 2) << c.w << " speed " << c.speed;
        for (int i = 0; i < 10; ++i) {
            const float scale = screen->speedNumbers[static_cast<std::size_t>(i)]->scale();
            if (i == centred)
                EXPECT_FLOAT_EQ(scale, k);
            else
                EXPECT_FLOAT_EQ(scale, 0.5f * k) << i; // 110 units away or more
        }
    }
}

TEST_F(StartSceneTest, DraggingTheStripSnapsToTheNearestSpeed) {
    StartScene* screen = open(kModeClassic);
    const float y = screen->speedBoard->positionY();
    drag(500, 80, y); // 420 units left: the fifth number (440 units along) is nearest
    EXPECT_EQ(g_nSpeed, 5);
    EXPECT_FLOAT_EQ(numberX(screen, 4), 320);
    EXPECT_FLOAT_EQ(screen->speedNumbers[4]->scale(), 1);
    EXPECT_FALSE(screen->dragging);
}

TEST_F(StartSceneTest, StripFollowsTheFingerWhileDragging) {
    StartScene* screen = open(kModeClassic);
    const float y = screen->speedBoard->positionY();
    auto& touches = qe::TouchDispatcher::instance();
    touches.touchBegan({400, y});
    frames(1);
    touches.touchMoved({330, y}); // numbers 0 and 1 now 70 and 40 units from the centre
    EXPECT_TRUE(screen->dragging);
    // The strip moves by as much as the finger: 320 - 70 = 250.
    EXPECT_FLOAT_EQ(screen->speedLayer->positionX(), 250);
    // The scale falls with the square of the distance, 1 - 0.5 * (d / 100)^2: 70 units give 0.755
    // and 40 units give 0.92. The first test shows it staying at 0.5 from 110 units on.
    EXPECT_FLOAT_EQ(screen->speedNumbers[0]->scale(), 1 - 0.5f * 0.7f * 0.7f);
    EXPECT_FLOAT_EQ(screen->speedNumbers[1]->scale(), 1 - 0.5f * 0.4f * 0.4f);
    touches.touchCancelled(); // handled like an end
    frames(1);
    // Number 1 is 40 units from the centre and number 0 is 70, so the strip snaps to number 1,
    // which is speed 2.
    EXPECT_EQ(g_nSpeed, 2);
    EXPECT_FLOAT_EQ(numberX(screen, 1), 320);
}

TEST_F(StartSceneTest, TouchStartingOffTheBoardNeverMovesTheStrip) {
    StartScene* screen = open(kModeClassic);
    const float x = screen->speedLayer->positionX();
    const float boardY = screen->speedBoard->positionY();
    auto& touches = qe::TouchDispatcher::instance();
    // What counts is where the touch begins. This one starts 200 units above the board, so
    // crossing the board later must not pick up the strip.
    touches.touchBegan({320, boardY + 200});
    frames(1);
    touches.touchMoved({320, boardY}); // across the board
    touches.touchMoved({100, boardY});
    touches.touchEnded({100, boardY});
    frames(1);
    EXPECT_FLOAT_EQ(screen->speedLayer->positionX(), x);
    EXPECT_EQ(g_nSpeed, 1);
}

TEST_F(StartSceneTest, SwitchesOpenOnTheirStateInBothVariants) {
    g_bMusic = false;
    // Both variants keep the music switch at item 1 and the sound switch at item 2, so the same
    // indices serve for each.
    for (int mode : {kModeClassic, kModeDrop}) {
        StartScene* screen = open(mode);
        EXPECT_EQ(item<qe::MenuItemToggle>(screen, 1)->selectedIndex(), 1u) << mode;
        EXPECT_EQ(item<qe::MenuItemToggle>(screen, 2)->selectedIndex(), 0u) << mode;
    }
}

TEST_F(StartSceneTest, VariantsShowTheirModesPictures) {
    StartScene* drop = open(kModeDrop);
    EXPECT_EQ(spritesShowing(drop, "title20.png").size(), 1u);
    EXPECT_EQ(menuOf(drop)->children().size(), 5u);
    // The strip exists only in the Classic form; here the pointer is null, and the menu has one
    // item fewer.
    EXPECT_EQ(drop->speedLayer, nullptr);
    StartScene* classic = open(kModeClassic);
    EXPECT_EQ(spritesShowing(classic, "classic_speed0.png").size(), 1u);
    EXPECT_EQ(menuOf(classic)->children().size(), 6u);
    // The strip lies above the menu.
    const auto& nodes = classic->children();
    // Compares places in the child list: the strip has to come after the menu.
    EXPECT_GT(std::find(nodes.begin(), nodes.end(), classic->speedLayer),
              std::find(nodes.begin(), nodes.end(), menuOf(classic)));
}

TEST_F(StartSceneTest, SwitchClicksApplyVolumes) {
    StartScene* screen = open(kModeDrag);
    // The trace below fixes the order for each switch: click, volume, stored value, flush. The
    // sound click comes before its own volume drops to 0.
    item(screen, 1)->activate();
    item(screen, 2)->activate();
    EXPECT_FALSE(g_bMusic);
    EXPECT_FALSE(g_bSound);
    EXPECT_EQ(traces, (std::vector<std::string>{"effect button.mp3", "volume music 0",
                                                "store set MusicOn false", "store flush",
                                                "effect button.mp3", "volume effects 0",
                                                "store set SoundOn false", "store flush"}));
}

TEST_F(StartSceneTest, StartBeginsTouchClearAtLevelOneButKxPlayKeepsTheScore) {
    StartScene* screen = open(kModeTouchClear);
    g_nScore = 50;
    // Called directly, kxPlay starts without the reset that the start button makes, so the 50
    // points survive.
    screen->kxPlay();
    EXPECT_EQ(g_nScore, 50);
    // A Classic game at speed 5 and a Touch-clear game at level 3 left these behind.
    g_nLevel = 5;
    g_nGoalScore = 6000;
    // The button has to clear the leftovers of other modes: score 50, level 5 and goal 6000 become
    // 0, 1 and 1000.
    item(screen, 0)->activate();
    EXPECT_EQ(g_nScore, 0);
    EXPECT_EQ(g_nLevel, 1);
    EXPECT_EQ(g_nGoalScore, 1000);
    EXPECT_EQ(traced("bridge").at(0), "kxguide 3");
}

TEST_F(StartSceneTest, StartOpensTheModesGameScreen) {
    StartScene* screen = open(kModeDrag);
    tap(item(screen, 0));
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "DragModeScene");
    EXPECT_EQ(traced("bridge"), std::vector<std::string>{"kxguide 1"}); // no Classic event
}

TEST_F(StartSceneTest, TutorialHandOverStartsTheGameAfterHalfASecond) {
    // The flag must be set before the screen opens, since nobody touches anything afterwards.
    kxv_guide = 1;
    open(kModeDrag);
    seconds(0.4f);
    EXPECT_EQ(kxv_guide, 1);
    EXPECT_TRUE(traced("effect").empty());
    // The total is now 0.55 seconds, just past the half second. The flag is cleared as the game
    // starts, so the hand-over is used up.
    seconds(0.15f);
    EXPECT_EQ(kxv_guide, 0);
    EXPECT_EQ(traced("effect").at(0), "button.mp3"); // kxPlay's click
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "DragModeScene");
}

TEST_F(StartSceneTest, HomeReturnsToModeSelection) {
    StartScene* screen = open(kModeHexagon);
    tap(item(screen, 4));
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "MainScene");
    // Going home leaves the chosen mode in place; only another choice replaces it.
    EXPECT_EQ(g_nEnterMode, kModeHexagon);
}

TEST_F(StartSceneTest, SettingsOpenTheOptionsOnlyInClassic) {
    for (int mode : {kModeClassic, kModeDrag}) {
        StartScene* screen = open(mode);
        // Calls the handler directly, so Drag is covered as well: there the click sounds, but the
        // screen stays.
        screen->onClickSettings(nullptr);
        EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});
        seconds(0.3f);
        EXPECT_EQ(runningLayer(), mode == kModeClassic ? "ClassicModeOptionScene" : "StartScene")
            << mode;
    }
}

TEST_F(StartSceneTest, HelpOpensTheModesTutorial) {
    StartScene* screen = open(kModeHexagon);
    item(screen, 3)->activate();
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "HexagonModeHelpScene");
}

} // namespace
} // namespace gametest
