#include "app/SavedGame.h"

#include "engine/core/KeyValueStore.h"
#include "tests/game/app/GameFixture.h"

#include <filesystem>
#include <fstream>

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
    writeSavedGame("drag", {{"score", -5}});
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

} // namespace
} // namespace gametest
