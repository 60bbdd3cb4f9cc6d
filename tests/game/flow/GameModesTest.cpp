/*
 * Checks the table of game modes by walking its rows and looking each one up again by its number,
 * then checks what the lookup returns for numbers outside the table.
 */
#include "flow/GameModes.h"

#include "app/Globals.h"
#include "tests/game/app/GameFixture.h"

#include <set>

namespace gametest {
namespace {

TEST(GameModesTest, EveryModeHasItsOwnRowAndBestScores) {
    std::set<int> bestRows;
    // Starts below 0 so that a first mode numbered 0 passes the ascending check.
    int previous = -1;
    for (const GameMode& mode : gameModes()) {
        EXPECT_GT(mode.enterMode, previous) << mode.name; // EnterMode order
        previous = mode.enterMode;
        EXPECT_TRUE(isGameMode(mode.enterMode));
        // Compares addresses: the lookup must return the table's own row, not an equal copy.
        EXPECT_EQ(&gameMode(mode.enterMode), &mode) << mode.name;
        EXPECT_NE(mode.gameScene, nullptr) << mode.name;
        EXPECT_NE(mode.helpScene, nullptr) << mode.name;
        ASSERT_GE(mode.bestRow, 0);
        ASSERT_LT(mode.bestRow, kModeCount);
        EXPECT_EQ(mode.bestScores(), g_aBestScore + mode.bestRow * kBestPlaces);
        bestRows.insert(mode.bestRow);
    }
    // With each row already checked to lie in 0..kModeCount - 1, a full set means no row of the
    // best scores is left without a mode.
    EXPECT_EQ(bestRows.size(), static_cast<std::size_t>(kModeCount));
}

// Home (5) and values no screen stores read as the Classic game with none of its menus' extras.
TEST(GameModesTest, OtherValuesPlayClassicWithoutItsMenuParts) {
    for (int value : {-1, kModeHome, 7}) {
        const GameMode& other = gameMode(value);
        EXPECT_FALSE(isGameMode(value));
        EXPECT_EQ(other.gameScene, gameMode(kModeClassic).gameScene);
        EXPECT_STREQ(other.cellFamily, gameMode(kModeClassic).cellFamily);
        EXPECT_EQ(other.bestScores(), g_aBestScore);
        // Null here although every real mode has a help scene, so code using a looked-up mode must
        // allow for it.
        EXPECT_EQ(other.helpScene, nullptr);
        EXPECT_EQ(other.settingsScene, nullptr);
        EXPECT_EQ(other.startLayout, StartLayout::Titled);
        EXPECT_EQ(other.pausePanel, PausePanel::Short);
        EXPECT_EQ(other.events.start, gameMode(kModeClassic).events.start);
        EXPECT_EQ(other.events.pauseMenu, 0);
    }
}

} // namespace
} // namespace gametest
