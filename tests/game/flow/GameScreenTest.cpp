/*
 * Runs a minimal game through the base screen to check pausing, menu locking, saving and frame
 * time. A move sets the fake game's phase and counter and then calls moveMade(), and the base
 * screen reads them back through the overridden queries. The tests observe the result in the
 * header's and the controls' menus, in a popup among the header's children, and in the traces and
 * the saved file. Menu changes are expected at once, while saves wait for the end of the frame.
 */
#include "flow/GameScreen.h"

#include "app/Phase.h"
#include "app/SavedGame.h"
#include "flow/PausePopup.h"
#include "flow/ScoreBoard.h"
#include "tests/game/app/GameFixture.h"

namespace gametest {
namespace {

// The smallest game: a phase, a counter the moves change and the frame times it was given.
class FakeScreen : public GameScreen {
public:
    static FakeScreen* create() {
        auto* screen = new FakeScreen();
        return finishCreate(screen, screen->init());
    }
    // Both fields must be set before moveMade(), because the tests expect the menus to match the
    // new phase as soon as this returns.
    void make(Phase next, int value) {
        phase = next;
        counter = value;
        moveMade();
    }
    // Also serves as the saved game. The phase is left out, so two moves with the same counter
    // give equal saves.
    nlohmann::json modeState() const override { return {{"counter", counter}}; }

    Phase phase = Phase::Playing;
    int counter = 0;
    float clock = 0;
    ScoreBoard* header = nullptr;
    qe::Menu* controls = nullptr;

protected:
    bool gameLocked() const override { return isLocked(phase); }
    bool gamePaused() const override { return phase == Phase::Paused; }
    bool gameOver() const override { return phase == Phase::Over; }
    // Passes the current counter on, so pausing and resuming leave the saved state as it was.
    void makePause() override { make(Phase::Paused, counter); }
    void makeResume() override { make(Phase::Playing, counter); }
    void advanceTime(float dt) override { clock += dt; }
    nlohmann::json savedGame() const override { return modeState(); }

private:
    bool init() {
        header = ScoreBoard::create();
        addChild(header);
        header->onPause = [this](qe::Ref* sender) { onClickPause(sender); };
        controls = qe::Menu::create();
        addChild(controls);
        setHeader(header, header->pauseMenu, {controls});
        return true;
    }
};

class GameScreenTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Set before the screen is created; the tests then expect the save under "drag".
        g_nEnterMode = kModeDrag;
        screen = run<FakeScreen>(sceneWith(FakeScreen::create()));
    }
    // Searches the header's children, as the popup is attached there and not to the screen.
    // Returns null when none is open and fails the test when there are two.
    PausePopup* popup() const {
        PausePopup* found = nullptr;
        int popups = 0;
        for (qe::Node* child : screen->header->children())
            if (auto* p = dynamic_cast<PausePopup*>(child)) {
                found = p;
                ++popups;
            }
        EXPECT_LE(popups, 1);
        return found;
    }
    bool menusEnabled() const {
        return screen->header->pauseMenu->isEnabled() && screen->controls->isEnabled();
    }
    // Not the negation of menusEnabled(): if just one of the two menus is switched, both checks
    // are false, so a half-applied lock fails either way.
    bool menusDisabled() const {
        return !screen->header->pauseMenu->isEnabled() && !screen->controls->isEnabled();
    }

    FakeScreen* screen = nullptr;
};

TEST_F(GameScreenTest, PauseLocksTheMenusUntilThePopupHasSlidAway) {
    tap(item(screen->header, 0));
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(screen->inputLocked(), true);
    EXPECT_TRUE(menusDisabled());
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});
    // The pause button is disabled, and asking again opens nothing more.
    tap(item(screen->header, 0));
    EXPECT_FALSE(screen->openPause());
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(traced("effect"), std::vector<std::string>{"button.mp3"});

    seconds(0.3f);
    ASSERT_NE(popup(), nullptr);         // the panel has slid in
    item(popup()->panel, 0)->activate(); // resume
    // Resuming takes effect only once the popup has gone, so partway through its slide the game
    // must still be paused and locked.
    frames(10);
    EXPECT_TRUE(screen->isPaused());
    EXPECT_TRUE(menusDisabled());
    seconds(0.3f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(screen->isPaused());
    EXPECT_TRUE(menusEnabled());
}

TEST_F(GameScreenTest, TheMenusFollowTheGamesLockAndALockedGameDoesNotPause) {
    screen->make(Phase::Settling, 1);
    EXPECT_TRUE(menusDisabled());
    EXPECT_FALSE(screen->openPause());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(screen->isPaused());
    screen->make(Phase::Playing, 2);
    EXPECT_TRUE(menusEnabled());
    EXPECT_TRUE(screen->openPause());
}

TEST_F(GameScreenTest, EachFramesMovesAreSavedOnceUntilTheGameIsOver) {
    // Drops what the setup traced, so the writes counted below come from these moves.
    traces.clear();
    screen->make(Phase::Playing, 1);
    screen->make(Phase::Playing, 2);
    EXPECT_EQ(traced("savedgame"), std::vector<std::string>{}); // at the end of the frame
    frames(1);
    EXPECT_EQ(traced("savedgame"), std::vector<std::string>{"write drag"});
    EXPECT_EQ(readSavedGame("drag"), (nlohmann::json{{"counter", 2}}));
    screen->make(Phase::Playing, 2); // nothing saved changed
    frames(1);
    EXPECT_EQ(traced("savedgame"), std::vector<std::string>{"write drag"});
    // The counter becomes 3, yet the file must keep 2: a finished game is not written.
    screen->make(Phase::Over, 3);
    frames(1);
    EXPECT_EQ(readSavedGame("drag"), (nlohmann::json{{"counter", 2}}));
}

TEST_F(GameScreenTest, AMoveInTheLastFrameIsSavedAsTheScreenLeaves) {
    screen->make(Phase::Playing, 7);
    // No frame runs between the move and the scene change, so the save cannot rely on the old
    // screen reaching its frame's end.
    qe::Director::instance().runWithScene(sceneWith(qe::Layer::create()));
    frames(1);
    EXPECT_EQ(readSavedGame("drag"), (nlohmann::json{{"counter", 7}}));
}

TEST_F(GameScreenTest, TheGameIsGivenEveryFramesTime) {
    // Time may already have passed during setup, so only the difference is compared, with a
    // tolerance for adding up floats.
    const float before = screen->clock;
    frames(30);
    EXPECT_NEAR(screen->clock - before, 30 * kFrame, 1e-4);
}

} // namespace
} // namespace gametest
