// The tutorials on the null backend with the generated pictures: what each shows and in which
// order it is drawn, the back button and the start screen's hand-over, and the paging of the
// Classic and Touch-clear tutorials by swipes and dots.

#include "flow/GameModes.h"
#include "flow/StartScene.h"
#include "flow/help/ClassicModeHelpScene.h"
#include "flow/help/TouchClearModeHelpScene.h"
#include "tests/game/app/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gametest {
namespace {

// Opens tutorial layers through a shared fixture and checks them by their node trees, positions
// and traces. Each test sets the visible size if it needs one, calls open(), which picks the mode,
// runs its tutorial and empties the trace, then drives the screen with taps or raw touches. Time
// moves only by frames() and seconds(), so page numbers are read right after the input and layer
// positions after the slide has had time to end. The static helpers flatten a node tree into
// picture names and play a swipe through the touch dispatcher.
class HelpScenesTest : public GameFixture {
protected:
    // The mode global is set before the scene is built, and the traces are cleared last, so a test
    // sees only what its own input caused.
    template <class T = qe::Layer> T* open(int mode) {
        g_nEnterMode = mode;
        T* screen = run<T>(gameMode(mode).helpScene());
        traces.clear();
        return screen;
    }

    // The picture names under the node in drawing order (every z here is 0 or more).
    static std::vector<std::string> drawOrder(const qe::Node* node) {
        std::vector<std::string> names;
        for (const qe::Node* child : node->children()) {
            auto* sprite = dynamic_cast<const qe::Sprite*>(child);
            // A sprite's name goes in before those of its descendants, since children with z of 0
            // or more are drawn over their parent. Nodes that are not sprites add no name but are
            // still searched.
            if (sprite && sprite->texture()) names.push_back(sprite->texture()->name());
            for (std::string& name : drawOrder(child))
                names.push_back(std::move(name));
        }
        return names;
    }
    // A name that is not found gives order.size(), which compares as later than every picture
    // present. Callers must therefore check the index against the size before trusting it.
    static std::ptrdiff_t firstDrawn(const std::vector<std::string>& order,
                                     const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    }

    // A finger from fromX to toX at mid height in ten moves; cancelled instead of lifted if asked.
    static void swipe(float fromX, float toX, bool cancel = false) {
        const float y = qe::Director::instance().visibleSize().height / 2;
        auto& touches = qe::TouchDispatcher::instance();
        touches.touchBegan({fromX, y});
        // The moves are evenly spaced and the tenth lands exactly on toX: from 500 to 260 each one
        // goes 24 units left.
        for (int step = 1; step <= 10; ++step) {
            frames(1);
            touches.touchMoved({fromX + (toX - fromX) * static_cast<float>(step) / 10, y});
        }
        // A cancel carries no position, so the swipe can then only be judged by the last move,
        // which is already at toX.
        if (cancel)
            touches.touchCancelled();
        else
            touches.touchEnded({toX, y});
        frames(1);
    }
};

TEST_F(HelpScenesTest, EachModeOpensItsTutorialAndBackReturnsToItsStartScreen) {
    const struct {
        int mode;
        const char* screen;
        const char* explanation;  // drawn above the mask, below the back button
        const char* startPicture; // shown by that mode's start screen
    } cases[] = {
        {kModeClassic, "ClassicModeHelpScene", "help_classic_mode_bg30.png", "classic_speed0.png"},
        {kModeDrag, "DragModeHelpScene", "help_drag_mode_bg0.png", "title10.png"},
        {kModeDrop, "DropModeHelpScene", "help_drop_mode_bg0.png", "title20.png"},
        {kModeTouchClear, "TouchClearModeHelpScene", "help_touch_clear_mode_bg10.png",
         "title30.png"},
        {kModeHexagon, "HexagonModeHelpScene", "help_hexagon_mode_bg0.png", "title40.png"},
    };
    for (const auto& c : cases) {
        qe::Layer* screen = open(c.mode);
        ASSERT_NE(screen, nullptr) << c.screen;
        EXPECT_EQ(runningLayer(), c.screen);
        const std::vector<std::string> order = drawOrder(screen);
        const auto mask = firstDrawn(order, "help_mask.png");
        const auto explanation = firstDrawn(order, c.explanation);
        const auto back = firstDrawn(order, "help_btnBack.png");
        ASSERT_LT(explanation, static_cast<std::ptrdiff_t>(order.size())) << c.screen;
        ASSERT_LT(back, static_cast<std::ptrdiff_t>(order.size())) << c.screen;
        // The mask's index needs no size check of its own: if the mask were missing, its index
        // would be the size and both comparisons would fail.
        if (c.mode != kModeClassic) {
            EXPECT_LT(mask, explanation) << c.screen;
            EXPECT_LT(mask, back) << c.screen;
        }
        EXPECT_EQ(spritesShowing(screen, "tutorial0.png").size(), 1u) << c.screen;

        tap(item(screen, 0));
        // The whole trace is compared, so an extra sound or bridge call fails too, as does a
        // changed order.
        EXPECT_EQ(traces, (std::vector<std::string>{"effect button.mp3", "bridge showAdmobBanner"}))
            << c.screen;
        seconds(0.3f);
        ASSERT_EQ(runningLayer(), "StartScene") << c.screen;
        EXPECT_EQ(g_nEnterMode, c.mode);
        qe::Node* start = qe::Director::instance().runningScene()->children()[0];
        EXPECT_EQ(spritesShowing(start, c.startPicture).size(), 1u) << c.screen;
    }
}

TEST_F(HelpScenesTest, DragMockHeaderLiesOneHundredUnitsLowerThanTheOthers) {
    qe::Director::instance().setVisibleSize({720, 1280});
    const float s = 1.125f; // 720 / 640, smaller than 1280 / 1136
    for (int mode : {kModeDrag, kModeDrop, kModeTouchClear, kModeHexagon}) {
        qe::Layer* screen = open(mode);
        const std::vector<qe::Sprite*> pause = spritesShowing(screen, "btnPause.png");
        ASSERT_GE(pause.size(), 1u) << mode;
        // For Drag this is 1280 - 195 * 1.125 = 1060.625, for the others 1280 - 95 * 1.125 =
        // 1173.125.
        const float expected = 1280 - (mode == kModeDrag ? 195 : 95) * s;
        EXPECT_FLOAT_EQ(pause[0]->positionY(), expected) << mode;
        EXPECT_FLOAT_EQ(pause[0]->positionX(), 720 - 50 * s) << mode;
        EXPECT_FLOAT_EQ(pause[0]->scale(), s) << mode;
    }
    // Classic is left out of the loop because its tutorial shows no pause button picture at all.
    EXPECT_TRUE(spritesShowing(open(kModeClassic), "btnPause.png").empty());
}

TEST_F(HelpScenesTest, TouchClearPagesAreWholeMockScreensSideBySide) {
    qe::Director::instance().setVisibleSize({720, 1280});
    auto* screen = open<TouchClearModeHelpScene>(kModeTouchClear);
    const std::vector<qe::Sprite*> masks = spritesShowing(screen->pageLayer, "help_mask.png");
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_FLOAT_EQ(masks[0]->positionX(), 360);
    // Pages are 1.5 screen widths apart, 1080 on a 720-wide screen, so the second page's centre is
    // at 1080 + 360 = 1440.
    EXPECT_FLOAT_EQ(masks[1]->positionX(), 1080 + 360);
    const std::vector<qe::Sprite*> boards = spritesShowing(screen->pageLayer, "bgDragMode.png");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_FLOAT_EQ(boards[0]->positionX(), 1080 + 360);
    // The back button's menu (and the dots in it) lies above the pages.
    EXPECT_GT(menuOf(screen)->localZOrder(), screen->pageLayer->localZOrder());
    // The back button and one dot for each of the two pages.
    EXPECT_EQ(menuOf(screen)->children().size(), 3u);
}

TEST_F(HelpScenesTest, SwipesTurnOnePageBeyondAThirdOfTheWidthAndStopAtTheEnds) {
    // On a 720-wide screen a third is 240 units.
    qe::Director::instance().setVisibleSize({720, 1280});
    // The rows run in order on one open screen, each starting from the page the row before left.
    // Classic has pages 0 to 3 and Touch-clear 0 and 1, so the same swipes reach their ends at
    // different rows.
    const struct {
        float fromX, toX;
        bool cancel;
        int classicPage, touchClearPage;
    } steps[] = {
        {500, 260, false, 0, 0}, // 240 left: not enough
        {500, 250, false, 1, 1}, // 250 left
        {710, 10, false, 2, 1},  // 700 left: one page only; the last Touch-clear page stays
        {710, 10, true, 3, 1},   // a cancelled touch ends the swipe the same way
        {600, 100, false, 3, 1}, // left on the last page stays
        {100, 400, false, 2, 0}, // right
        {100, 700, false, 1, 0}, // right; right on the first page stays
        {100, 700, false, 0, 0}, {100, 700, false, 0, 0},
    };
    for (int mode : {kModeClassic, kModeTouchClear}) {
        auto* screen = open<PagedHelpScene>(mode);
        const float firstDot = mode == kModeClassic ? 245 : 290;
        const float spacing = mode == kModeClassic ? 50 : 60;
        for (const auto& step : steps) {
            const int expected = mode == kModeClassic ? step.classicPage : step.touchClearPage;
            swipe(step.fromX, step.toX, step.cancel);
            EXPECT_EQ(screen->page, expected) << mode << " from " << step.fromX;
            // The page number changes at once, but the layer slides to it, so its position is read
            // only after this wait.
            seconds(0.25f);
            EXPECT_FLOAT_EQ(screen->pageLayer->positionX(), -1080.0f * static_cast<float>(expected))
                << mode << " from " << step.fromX;
            // The mark is placed in design units scaled by 1.125: on page 1 it is at 331.875 for
            // Classic (295) and 393.75 for Touch-clear (350).
            EXPECT_FLOAT_EQ(screen->pageMark->positionX(),
                            720.0f / 640 * (firstDot + spacing * static_cast<float>(expected)))
                << mode;
        }
    }
}

TEST_F(HelpScenesTest, PagesFollowTheFingerAndATouchStopsTheSlide) {
    auto* screen = open<ClassicModeHelpScene>(kModeClassic);
    auto& touches = qe::TouchDispatcher::instance();
    touches.touchBegan({400, 568});
    frames(1);
    touches.touchMoved({300, 568});
    // The offset is the finger's distance from where it went down, 300 - 400, not from the last
    // move.
    EXPECT_FLOAT_EQ(screen->pageLayer->positionX(), -100);
    touches.touchMoved({450, 568});
    // The first page can be pulled right past its edge and still follows the finger one to one.
    EXPECT_FLOAT_EQ(screen->pageLayer->positionX(), 50);
    touches.touchEnded({450, 568});
    frames(1);
    // 50 units is less than a third of the 640 width, so the lift starts a slide back to page 0.
    EXPECT_EQ(screen->page, 0);
    seconds(0.1f);
    // Caught half-way back: the page stays under the finger.
    const float caught = screen->pageLayer->positionX();
    // Both bounds are strict to prove the slide is still under way; at either end the check below
    // would not show that a touch stops it.
    EXPECT_GT(caught, 0);
    EXPECT_LT(caught, 50);
    touches.touchBegan({300, 568});
    // Longer than the rest of the slide would take, so a slide still running would have moved the
    // layer.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->pageLayer->positionX(), caught);
    // Lifting without having moved must start the slide again, or the layer would stay between
    // pages.
    touches.touchEnded({300, 568});
    seconds(0.3f);
    EXPECT_FLOAT_EQ(screen->pageLayer->positionX(), 0);
}

TEST_F(HelpScenesTest, TappingADotShowsItsPage) {
    auto* classic = open<ClassicModeHelpScene>(kModeClassic);
    tap(item(classic, 3)); // the third dot, after the back button
    EXPECT_EQ(classic->page, 2);
    // The third dot is at 245 + 2 * 50 = 345; the default screen is 640 wide, so nothing is
    // scaled.
    EXPECT_FLOAT_EQ(classic->pageMark->positionX(), 345);
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});
    seconds(0.25f);
    EXPECT_FLOAT_EQ(classic->pageLayer->positionX(), -1.5f * 640 * 2);

    auto* touchClear = open<TouchClearModeHelpScene>(kModeTouchClear);
    // Item 0 is the back button, so item 2 is the second dot and opens page 1.
    tap(item(touchClear, 2));
    EXPECT_EQ(touchClear->page, 1);
    EXPECT_FLOAT_EQ(touchClear->pageMark->positionX(), 350);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(touchClear->pageLayer->positionX(), -960);
}

TEST_F(HelpScenesTest, BackFromATutorialTheStartButtonSentUsToStartsTheGame) {
    // Set before the tutorial opens, this flag makes the difference from the plain back button
    // case, which ends on the start screen.
    kxv_guide = 1;
    qe::Layer* screen = open(kModeDrag);
    tap(item(screen, 0));
    seconds(0.3f);
    ASSERT_EQ(runningLayer(), "StartScene");
    // The flag must outlast the change of scene, because the start screen acts on it only
    // afterwards: it is still 1 here, 0 after another 0.5 s, and the game is running 0.3 s later.
    EXPECT_EQ(kxv_guide, 1);
    seconds(0.5f);
    EXPECT_EQ(kxv_guide, 0);
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "DragModeScene");
}

} // namespace
} // namespace gametest
