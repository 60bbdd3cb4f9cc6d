#include "app/Globals.h"

#include "app/NativeEntry.h"
#include "app/Random.h"
#include "flow/FlowRules.h"
#include "tests/engine/core/SaveTogether.h"
#include "tests/game/app/GameFixture.h"

#include <climits>
#include <cstdlib>
#include <numeric>
#include <random>
#include <span>

namespace gametest {
namespace {

TEST(AddDotsToInt, GroupsDigitsInThreesWithCommas) {
    // 999 and 1000 sit on either side of the first comma, and 1005 shows that a group keeps its
    // leading zeros: "1,005", not "1,5".
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        {-5, "-5"},
        {-5000, "-5000"}, // only values above 999 are grouped
    };
    for (const auto& c : cases)
        EXPECT_EQ(addDotsToInt(c.value), c.text) << c.value;
}

TEST(TouchClearReset, RestoresLevelGoalAndScore) {
    g_nLevel = 4;
    g_nGoalScore = 6000;
    g_nScore = 5120;
    touchClearReset();
    EXPECT_EQ(g_nLevel, 1);
    EXPECT_EQ(g_nGoalScore, 1000);
    EXPECT_EQ(g_nScore, 0);
}

using GameInfoTest = GameFixture;

TEST_F(GameInfoTest, SavedTableSurvivesAFreshLoadFromDisk) {
    // Distinct values 100 to 114 make a swapped entry visible. The entry index is mode * 3 +
    // place, so BestScore1_0 is entry 3 and holds 103.
    std::iota(std::begin(g_aBestScore), std::end(g_aBestScore), 100);
    saveGameInfo();
    const std::vector<std::string> store = traced("store");
    // Fifteen sets and one flush. ASSERT stops the test here, since the lines below index into the
    // list.
    ASSERT_EQ(store.size(), 16u);
    // Keys in mode-then-place order, then one flush that makes the table durable.
    EXPECT_EQ(store[0], "set BestScore0_0 100");
    EXPECT_EQ(store[1], "set BestScore0_1 101");
    EXPECT_EQ(store[3], "set BestScore1_0 103");
    EXPECT_EQ(store[14], "set BestScore4_2 114");
    EXPECT_EQ(store[15], "flush");

    // What the next process sees: the store reread from its folder, the table empty.
    qe::KeyValueStore::instance().setFolder(folder.path());
    // Cleared so that the values checked below can come only from the store.
    std::fill(std::begin(g_aBestScore), std::end(g_aBestScore), 0);
    loadGameInfo();
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(g_aBestScore[i], 100 + i) << i;
}

// Two copies of the game on one data folder finishing games at the same moments, as a second
// window or tab would: every mode's best three are the best three of all the games both played.
// QUARVOS_SAVE_TOGETHER_GAMES sets the games each copy plays (scripts/soak plays 200).
TEST_F(GameInfoTest, TwoCopiesFinishingGamesTogetherKeepEveryBestScore) {
    const char* games = std::getenv("QUARVOS_SAVE_TOGETHER_GAMES");
    const int rounds = games ? std::atoi(games) : 30;
    ASSERT_GT(rounds, 0);
    // The game a copy finishes in a round: its mode's row and score.
    struct Game {
        int row, score;
    };
    auto play = [](int copy) {
        std::mt19937 random(static_cast<unsigned>(100 + copy));
        return [random, round = 0]() mutable {
            return Game{round++ % kModeCount,
                        std::uniform_int_distribution<int>(1, 100000)(random)};
        };
    };
    auto row = [](int mode) {
        return std::span<int, kBestPlaces>(g_aBestScore + mode * kBestPlaces, kBestPlaces);
    };
    std::function<Game()> next;
    const bool saved = qe::test::saveTogether(2, rounds, [&](int copy, int round) {
        if (round == 0) {
            next = play(copy);
            qe::KeyValueStore::instance().setFolder(folder.path()); // as a launch does
            loadGameInfo();
        }
        const Game game = next();
        enterBestScore(row(game.row), game.score); // as the result screen does
        saveGameInfo();
        return logs.empty();
    });
    ASSERT_TRUE(saved);

    g_game = {};
    for (int copy = 0; copy < 2; ++copy) {
        next = play(copy);
        for (int round = 0; round < rounds; ++round) {
            const Game game = next();
            enterBestScore(row(game.row), game.score);
        }
    }
    const std::vector<int> expected(std::begin(g_aBestScore), std::end(g_aBestScore));
    g_game = {};
    qe::KeyValueStore::instance().setFolder(folder.path());
    loadGameInfo();
    EXPECT_EQ(std::vector<int>(std::begin(g_aBestScore), std::end(g_aBestScore)), expected);
    RecordProperty("games", 2 * rounds);
}

TEST_F(GameInfoTest, MissingKeysKeepTheCurrentEntries) {
    // BestScore2_1 is entry 2 * 3 + 1 = 7, so the stored 40 replaces 33; entry 8 has no key and
    // keeps its 12.
    qe::KeyValueStore::instance().setInt("BestScore2_1", 40);
    g_aBestScore[7] = 33;
    g_aBestScore[8] = 12;
    loadGameInfo();
    EXPECT_EQ(g_aBestScore[7], 40);
    EXPECT_EQ(g_aBestScore[8], 12);
}

TEST_F(GameInfoTest, LoadSetsVolumesPreloadsAndStartsTheTitleMusic) {
    loadGameInfo();
    // The whole list must match in order: volumes first, then preloads, then the music.
    // success.mp3 is expected twice.
    const std::vector<std::string> expected{
        "volume music 0.9",
        "volume effects 1",
        "music preload main.wav",
        "music preload game.wav",
        "effect preload success.mp3",
        "effect preload break.mp3",
        "effect preload eliminate.mp3",
        "effect preload button.mp3",
        "effect preload fail.mp3",
        "effect preload ready.mp3",
        "effect preload success.mp3",
        "effect preload tap.mp3",
        "music play main.wav loop",
    };
    std::vector<std::string> audio;
    for (const std::string& line : traces)
        if (line.rfind("store", 0) != 0) audio.push_back(line);
    EXPECT_EQ(audio, expected);
}

TEST_F(GameInfoTest, EveryLoadReplaysTheSameRandomSequence) {
    auto draw = [] {
        loadGameInfo();
        std::vector<int> values;
        for (int i = 0; i < 5; ++i)
            values.push_back(launchRng().next());
        return values;
    };
    const std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);

    quarvos::setLaunchOptions({.startMode = -1, .seed = 7});
    const std::vector<int> seeded = draw();
    quarvos::setLaunchOptions({});
    EXPECT_NE(seeded, first);
}

TEST_F(GameInfoTest, SwitchesAreKeptForTheNextLaunchBesideTheOldKeys) {
    loadGameInfo();
    EXPECT_TRUE(g_bMusic) << "on while the store has nothing";
    EXPECT_TRUE(g_bSound);
    switchMusic();
    EXPECT_EQ(traced("store"), (std::vector<std::string>{"set MusicOn false", "flush"}));

    // The next process: the store reread from its folder, the globals as a new process has them.
    qe::KeyValueStore::instance().setFolder(folder.path());
    // Set to true so that the false seen after loading must come from the store.
    g_bMusic = true;
    // Leaves the second load's lines alone in the trace, so front() is the first thing that load
    // did.
    traces.clear();
    loadGameInfo();
    EXPECT_FALSE(g_bMusic);
    EXPECT_TRUE(g_bSound);
    EXPECT_FLOAT_EQ(backend.nullAudio().musicVolume(), 0);
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 1);
    EXPECT_EQ(traces.front(), "volume music 0");
    // The first-launch key "Sound" is not touched by the switch.
    EXPECT_FALSE(qe::KeyValueStore::instance().getBool("Sound", false));
}

TEST_F(GameInfoTest, SwitchesAreAppliedAsVolumes) {
    switchMusic();
    switchSound();
    EXPECT_FALSE(g_bMusic);
    EXPECT_FALSE(g_bSound);
    EXPECT_FLOAT_EQ(backend.nullAudio().musicVolume(), 0);
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 0);
    // A second switch returns to the normal levels, 0.9 for music and 1 for effects, not to a
    // common value.
    switchMusic();
    switchSound();
    EXPECT_FLOAT_EQ(backend.nullAudio().musicVolume(), 0.9f);
    EXPECT_FLOAT_EQ(backend.nullAudio().effectsVolume(), 1);
}

} // namespace
} // namespace gametest
