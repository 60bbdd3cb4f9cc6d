/*
 * Drives the pause popup on an otherwise empty layer and checks its panel, switches, control
 * scheme and ways out. The popup lays itself out for the mode in g_nEnterMode, so a test sets that
 * and the sound flags before calling open. Buttons are reached by their index in the panel's menu:
 * 0 resumes, 1 restarts and 2 leaves for the mode selection. Leaving and resuming take effect only
 * after an animation, so those tests let time pass before they look at the result.
 */
#include "flow/PausePopup.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/Sprite.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

class PausePopupTest : public GameFixture {
protected:
    // Puts a fresh popup on a running layer. Globals it depends on must be set before the call,
    // and traces is emptied last, so a test sees only what happens after opening.
    PausePopup* open() {
        qe::Layer* screen = run<qe::Layer>(sceneWith(qe::Layer::create()));
        PausePopup* popup = PausePopup::create();
        // Counts the runs of the resume action instead of unlocking a game, which lets the tests
        // tell "not yet" from "once" and "twice".
        popup->setResumeAction(qe::CallFunc::create([this] { ++resumed; }));
        screen->addChild(popup);
        traces.clear();
        return popup;
    }
    static qe::MenuItemToggle* toggle(PausePopup* popup, std::size_t index) {
        return item<qe::MenuItemToggle>(popup->panel, index);
    }
    int resumed = 0;
};

TEST_F(PausePopupTest, ClassicPanelCarriesTheControlScheme) {
    const struct {
        int mode;
        const char* panel;
        std::size_t items;
        // Height of the resume button; the taller Classic panel holds two more items, the scheme
        // buttons, and so places it higher.
        float goOnY;
    } cases[] = {{kModeClassic, "pauseBoard.png", 7, 650},
                 {kModeDrag, "pauseBg.png", 5, 495},
                 {kModeTouchClear, "pauseBg.png", 5, 495}};
    for (const auto& c : cases) {
        g_nEnterMode = c.mode;
        PausePopup* popup = open();
        EXPECT_EQ(popup->panel->texture()->name(), c.panel);
        EXPECT_EQ(menuOf(popup->panel)->children().size(), c.items);
        EXPECT_EQ(item(popup->panel, 0)->position(), qe::Vec2(270, c.goOnY));
        // Outside Classic the scheme button is not created and its pointer stays null, so code
        // using it has to check first.
        EXPECT_EQ(popup->buttonItem != nullptr, c.mode == kModeClassic);
    }
}

TEST_F(PausePopupTest, PanelSlidesInAndTheShadeDarkens) {
    PausePopup* popup = open();
    // The panel starts exactly 1136 above its resting place and has covered that distance 0.3
    // seconds later.
    EXPECT_FLOAT_EQ(popup->panel->positionY(), getY(535) + 1136);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(popup->panel->positionY(), getY(535));
    EXPECT_EQ(popup->shade->opacity(), 200);
}

TEST_F(PausePopupTest, SwitchesShowTheirStateAndApplyVolumes) {
    g_nEnterMode = kModeDrag; // switches at items 3 and 4, after resume, restart and menu
    g_bMusic = false;
    PausePopup* popup = open();
    EXPECT_EQ(toggle(popup, 3)->selectedIndex(), 1u); // music off: "btnMusicOff"
    // Index 0 is the "on" face and index 1 the "off" face, so the index is the reverse of the
    // flag.
    EXPECT_EQ(toggle(popup, 4)->selectedIndex(), 0u);
    toggle(popup, 3)->activate();
    EXPECT_TRUE(g_bMusic);
    EXPECT_EQ(toggle(popup, 3)->selectedIndex(), 0u);
    toggle(popup, 4)->activate();
    EXPECT_FALSE(g_bSound);
    // The click sounds before the switch silences it.
    EXPECT_EQ(traces, (std::vector<std::string>{"effect button.mp3", "volume music 0.9",
                                                "store set MusicOn true", "store flush",
                                                "effect button.mp3", "volume effects 0",
                                                "store set SoundOn false", "store flush"}));
}

TEST_F(PausePopupTest, SchemeInUseShowsDisabled) {
    g_nEnterMode = kModeClassic;
    PausePopup* popup = open();
    EXPECT_FALSE(popup->buttonItem->isEnabled());
    EXPECT_TRUE(popup->touchItem->isEnabled());
    // Each scheme button disables itself and enables the other one, so the disabled button marks
    // the scheme in use: g_nMode 1 for touchItem, 0 for buttonItem.
    popup->touchItem->activate();
    EXPECT_EQ(g_nMode, 1);
    EXPECT_TRUE(popup->buttonItem->isEnabled());
    EXPECT_FALSE(popup->touchItem->isEnabled());
    popup->touchItem->activate(); // disabled: nothing happens
    EXPECT_EQ(g_nMode, 1);
    popup->buttonItem->activate();
    EXPECT_EQ(g_nMode, 0);
    EXPECT_FALSE(popup->buttonItem->isEnabled());
}

TEST_F(PausePopupTest, MenuGoesToModeSelectionResettingOnlyTouchClear) {
    // Starting from level 4 and score 900, Touch-clear falls back to level 1 and score 0, while
    // Drag and Classic keep both. Only the Classic case sends "kxUM 5".
    const struct {
        int mode;
        int levelAfter;
        bool kxUM5;
    } cases[] = {{kModeTouchClear, 1, false}, {kModeDrag, 4, false}, {kModeClassic, 4, true}};
    for (const auto& c : cases) {
        g_nEnterMode = c.mode;
        g_nLevel = 4;
        g_nGoalScore = 7000;
        g_nScore = 900;
        PausePopup* popup = open();
        item(popup->panel, 2)->activate();
        seconds(0.3f);
        EXPECT_EQ(runningLayer(), "MainScene") << c.mode;
        EXPECT_EQ(g_nLevel, c.levelAfter);
        EXPECT_EQ(g_nScore, c.mode == kModeTouchClear ? 0 : 900);
        EXPECT_EQ(traces[0], "effect button.mp3");
        EXPECT_EQ(traces[1], "music play main.wav loop");
        const std::vector<std::string> bridge = traced("bridge");
        // Counts the one line instead of comparing the whole list, so other bridge lines from the
        // new screen do not matter.
        EXPECT_EQ(std::count(bridge.begin(), bridge.end(), "kxUM 5"), c.kxUM5 ? 1 : 0);
    }
}

TEST_F(PausePopupTest, RestartFadesToANewGameOfTheMode) {
    g_nEnterMode = kModeDrag;
    PausePopup* popup = open();
    item(popup->panel, 1)->activate();
    frames(1);
    EXPECT_TRUE(qe::Director::instance().isInTransition());
    seconds(0.3f);
    EXPECT_EQ(runningLayer(), "DragModeScene");
}

TEST_F(PausePopupTest, ResumeRunsTheActionWhenThePopupIsRemoved) {
    PausePopup* popup = open();
    qe::Node* screen = popup->parent();
    item(popup->panel, 0)->activate();
    seconds(0.2f);
    // At 0.2 seconds the panel is still sliding out. The action has to wait for the removal, or
    // the game would go on beneath a visible popup.
    EXPECT_EQ(resumed, 0);
    seconds(0.1f);
    EXPECT_EQ(resumed, 1);
    // The popup was the layer's only child, so an empty list proves that it was removed.
    EXPECT_TRUE(screen->children().empty());
}

TEST_F(PausePopupTest, ResumeIsTakenOnceWhileThePanelSlidesOut) {
    PausePopup* popup = open();
    qe::MenuItem* resume = item(popup->panel, 0);
    seconds(0.3f); // slid in
    tap(resume);
    // A third of the way into the 0.3 seconds the popup may take to leave: the item still exists
    // and can be hit, but must not click or resume again.
    seconds(0.1f);
    // A touch that ends where it began, on the item as it slides.
    qe::TouchDispatcher::instance().touchBegan(onScreen(resume));
    qe::TouchDispatcher::instance().touchEnded(onScreen(resume));
    seconds(0.5f);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});
}

} // namespace
} // namespace gametest
