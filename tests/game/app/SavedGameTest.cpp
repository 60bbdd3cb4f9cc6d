#include "app/SavedGame.h"

#include "engine/core/KeyValueStore.h"
#include "tests/engine/core/FaultyFileSystem.h"
#include "tests/game/app/GameFixture.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace gametest {
namespace {

class SavedGameTest : public GameFixture {
protected:
    std::filesystem::path file(const std::string& suffix = "") const {
        return std::filesystem::path(folder.path()) / (savedGameFile("drag") + suffix);
    }
    // Another launch on the same folder: the stores read their files again.
    void relaunch() {
        // The saved games' stores follow the game's store away from the folder and back, so the
        // next call opens them again as a new launch does.
        qe::KeyValueStore::instance().setFolder("");
        hasSavedGame("drag");
        qe::KeyValueStore::instance().setFolder(folder.path());
    }
    // A saved game's text as the store would hold it, with a good checksum.
    void writeRaw(const std::string& text) {
        qe::KeyValueStore store(savedGameFile("drag"));
        store.setFolder(folder.path());
        store.setString("game", text);
        ASSERT_TRUE(store.flush());
        relaunch();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> found;
        for (const std::string& line : logs)
            if (line.rfind("savedgame", 0) == 0) found.push_back(line);
        return found;
    }
};

TEST_F(SavedGameTest, AGameSurvivesARelaunchAndIsWrittenOnlyWhenItChanges) {
    const nlohmann::json game{{"board", {1, 2, 3}}, {"score", 40}};
    writeSavedGame("drag", game);
    writeSavedGame("drag", game);
    writeSavedGame("drag", {{"board", {1, 2, 3}}, {"score", 50}});
    EXPECT_EQ(traced("savedgame"), (std::vector<std::string>{"write drag", "write drag"}));
    relaunch();
    EXPECT_TRUE(hasSavedGame("drag"));
    EXPECT_FALSE(hasSavedGame("drop"));
    EXPECT_EQ(readSavedGame("drag"), (nlohmann::json{{"board", {1, 2, 3}}, {"score", 50}}));
    // The best scores' store is another file, untouched.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.path()) / "store.kv"));

    dropSavedGame("drag");
    relaunch();
    EXPECT_FALSE(hasSavedGame("drag"));
    EXPECT_EQ(readSavedGame("drag"), std::nullopt);
}

TEST_F(SavedGameTest, ABadEnvelopeIsToldOnceAndSetAside) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"{\"version\":1,\"mode\":\"drag\"", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {"{\"version\":2,\"mode\":\"drag\",\"game\":{}}", "unknown version"},
        {"{\"version\":\"1\",\"mode\":\"drag\",\"game\":{}}", "unknown version"},
        {"{\"version\":1,\"mode\":\"drop\",\"game\":{}}", "saved by another mode"},
        {"{\"version\":1,\"mode\":\"drag\",\"game\":[]}", "no game object"},
        {"{\"version\":1,\"mode\":\"drag\"}", "no game object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logs.clear();
        writeRaw(c.text);
        EXPECT_FALSE(hasSavedGame("drag")); // telling sets nothing aside
        EXPECT_TRUE(std::filesystem::exists(file()));
        EXPECT_EQ(readSavedGame("drag"), std::nullopt);
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_NE(warnings()[0].find(file().string()), std::string::npos) << warnings()[0];
        EXPECT_NE(warnings()[0].find(c.problem), std::string::npos) << warnings()[0];
        EXPECT_FALSE(std::filesystem::exists(file()));
        EXPECT_TRUE(std::filesystem::exists(file(".corrupt")));
        relaunch();
        EXPECT_EQ(readSavedGame("drag"), std::nullopt);
        EXPECT_EQ(warnings().size(), 1u);
    }
}

TEST_F(SavedGameTest, AGameTheModeCannotPlayIsSetAsideWithItsPreviousGeneration) {
    writeSavedGame("drag", {{"score", 1}});
    finishSavedGameWrites(); // else the newer change replaces it before it is written
    writeSavedGame("drag", {{"score", -5}});
    finishSavedGameWrites();
    ASSERT_TRUE(std::filesystem::exists(file(".prev")));
    setSavedGameAside("drag", "negative score");
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("negative score"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(std::filesystem::exists(file(".prev")));
    relaunch();
    EXPECT_FALSE(hasSavedGame("drag"));
    // Saving goes on in a new file.
    writeSavedGame("drag", {{"score", 2}});
    relaunch();
    EXPECT_EQ(readSavedGame("drag"), (nlohmann::json{{"score", 2}}));
}

// A kill before each call of a saved game's write in turn, with writes cut into pieces so that
// kills also land inside the half-written file: the next launch offers the old game or the new
// one, whole and without a warning, and the new one once the write has gone through.
TEST_F(SavedGameTest, AKillAtEveryStepOfAWriteLeavesTheOldOrTheNewGame) {
    const nlohmann::json older{{"score", 10}}, newer{{"score", 20}, {"board", {1, 2}}};
    qe::test::FaultyFileSystem faulty;
    faulty.maxWrite = 16;
    // The real file system back whichever way the test ends.
    const std::unique_ptr<qe::FileSystem, void (*)(qe::FileSystem*)> restore(
        &faulty, [](qe::FileSystem*) { qe::KeyValueStore::instance().setFileSystem(nullptr); });
    qe::KeyValueStore::instance().setFileSystem(&faulty);
    auto startFromTheOlderGame = [&] {
        for (const char* suffix : {"", ".prev"})
            std::filesystem::remove(file(suffix));
        relaunch();
        writeSavedGame("drag", older);
        finishSavedGameWrites();
        faulty.steps.clear();
    };
    startFromTheOlderGame();
    writeSavedGame("drag", newer);
    finishSavedGameWrites();
    const int steps = static_cast<int>(faulty.steps.size());
    ASSERT_GT(steps, 5);
    for (int kill = 1; kill <= steps + 1; ++kill) {
        SCOPED_TRACE(::testing::Message() << "kill before call " << kill << " of " << steps);
        startFromTheOlderGame();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            faulty.killBefore = kill;
            writeSavedGame("drag", newer);
            finishSavedGameWrites();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(WIFSIGNALED(status), kill <= steps);
        logs.clear();
        relaunch();
        const std::optional<nlohmann::json> game = readSavedGame("drag");
        ASSERT_TRUE(game == older || game == newer) << (game ? game->dump() : "none");
        if (kill > steps) {
            EXPECT_EQ(game, newer);
        }
        EXPECT_EQ(logs, std::vector<std::string>{});
    }
}

// A real kill at random moments while a game is saved move after move: the next launch offers
// a whole game, the last one whose write had returned or the one after it.
TEST_F(SavedGameTest, AKillAtRandomMomentsLeavesAWholeGame) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int last = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            relaunch();
            const std::optional<nlohmann::json> found = readSavedGame("drag");
            for (int move = found ? found->at("move").get<int>() + 1 : 1;; ++move) {
                writeSavedGame("drag", {{"move", move}, {"mirror", -move}});
                finishSavedGameWrites(); // on the disk: only then is the move told
                if (::write(acks[1], &move, sizeof move) != sizeof move) ::_exit(1);
            }
        }
        ::close(acks[1]);
        int acked = 0;
        ASSERT_EQ(::read(acks[0], &acked, sizeof acked), static_cast<ssize_t>(sizeof acked));
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (int value; ::read(acks[0], &value, sizeof value) == sizeof value;)
            acked = value;
        ::close(acks[0]);

        relaunch();
        const std::optional<nlohmann::json> game = readSavedGame("drag");
        ASSERT_TRUE(game.has_value());
        const int move = game->at("move").get<int>();
        ASSERT_GT(move, last);
        ASSERT_GE(move, acked);
        ASSERT_LE(move, acked + 1);
        ASSERT_EQ(game->at("mirror").get<int>(), -move);
        last = move;
    }
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

} // namespace
} // namespace gametest
