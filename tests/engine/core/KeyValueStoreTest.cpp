#include "engine/core/KeyValueStore.h"

#include "tests/engine/core/ServiceTestSupport.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace qe {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// A well-formed store file with these key lines.
std::string storeText(const std::string& lines) {
    const std::string body = "quarvos-kv 1\n" + lines;
    char checksum[24];
    std::snprintf(checksum, sizeof checksum, "crc32 %08x\n",
                  static_cast<unsigned>(KeyValueStore::checksum(body)));
    return body + checksum;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override { useFolder(m_root.path()); }
    void TearDown() override { store.setFolder(""); }

    // A fresh store in its own folder (the store is one per process).
    void useFolder(const std::string& folder) {
        m_folder = folder;
        store.setFolder(folder);
        captured.clear();
    }
    // What the next run of the program sees: setFolder drops memory and reads the files.
    void restart() { store.setFolder(m_folder); }
    std::string file(const std::string& suffix = "") const {
        return m_folder + "/" + KeyValueStore::kFileName + suffix;
    }
    std::string subfolder(const std::string& name) const { return m_root.path() + "/" + name; }

    KeyValueStore& store = KeyValueStore::instance();
    test::Captured captured;

private:
    test::TempFolder m_root;
    std::string m_folder;
};

TEST(KeyValueStoreChecksum, IsTheCommonCrc32) {
    // Pinned so that the files can be checked with any CRC-32 tool.
    EXPECT_EQ(KeyValueStore::checksum("123456789"), 0xCBF43926u);
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveARestartInTheDocumentedFormat) {
    store.setInt("BestScore0_0", 1500);
    store.setInt("neg", INT_MIN);
    store.setInt("max", INT_MAX);
    store.setBool("FirstLaunch", true);
    store.setBool("Sound", false);
    ASSERT_TRUE(store.flush());
    store.setInt("unflushed", 7);

    EXPECT_EQ(readFile(file()), storeText("BestScore0_0\tint\t1500\n"
                                          "FirstLaunch\tbool\ttrue\n"
                                          "Sound\tbool\tfalse\n"
                                          "max\tint\t2147483647\n"
                                          "neg\tint\t-2147483648\n"));
    restart();
    EXPECT_EQ(store.getInt("BestScore0_0", 0), 1500);
    EXPECT_EQ(store.getInt("neg", 0), INT_MIN);
    EXPECT_EQ(store.getInt("max", 0), INT_MAX);
    EXPECT_TRUE(store.getBool("FirstLaunch", false));
    EXPECT_FALSE(store.getBool("Sound", true));
    EXPECT_EQ(store.getInt("unflushed", -1), -1);
    EXPECT_EQ(captured.warnings(), 0);
}

TEST_F(KeyValueStoreTest, TracesEverySetAndFlush) {
    store.setInt("BestScore1_2", -40);
    store.setBool("FirstLaunch", true);
    store.setBool("Sound", false);
    store.flush();
    EXPECT_EQ(captured.traces,
              (std::vector<std::string>{"store set BestScore1_2 -40", "store set FirstLaunch true",
                                        "store set Sound false", "store flush"}));
}

TEST_F(KeyValueStoreTest, NewFolderIsCreatedAndReadsAsEmpty) {
    const std::string folder = subfolder("a/b");
    useFolder(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(store.getInt("BestScore0_0", 42), 42);
    EXPECT_TRUE(store.getBool("FirstLaunch", true));
    EXPECT_FALSE(store.getBool("FirstLaunch", false));
    EXPECT_EQ(captured.warnings(), 0);
    store.setInt("x", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(KeyValueStoreTest, ValueOfTheOtherTypeOrMalformedReadsAsTheDefault) {
    writeFile(file(), storeText("badInt\tint\t12x\n"
                                "big\tint\t99999999999\n"
                                "empty\tint\t\n"
                                "flag\tbool\ttrue\n"
                                "number\tint\t-7\n"
                                "yes\tbool\tyes\n"));
    restart();
    struct Case {
        const char* key;
        bool asInt;
        int defaultValue;
        int expected; // for bools: 0 or 1
    };
    const Case cases[] = {
        {"number", true, 0, -7}, {"flag", false, 0, 1},   {"badInt", true, 5, 5},
        {"big", true, 6, 6},     {"empty", true, 8, 8},   {"yes", false, 1, 1},
        {"flag", true, 3, 3},    {"number", false, 1, 1}, {"number", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int got = c.asInt ? store.getInt(c.key, c.defaultValue)
                                : store.getBool(c.key, c.defaultValue != 0);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(captured.warnings(), 0);
}

TEST_F(KeyValueStoreTest, KeysWithTabsOrLineBreaksAreRefused) {
    for (const std::string key : {"a\tb", "line\nbreak", "cr\r"}) {
        captured.clear();
        store.setInt(key, 1);
        store.setBool(key, true);
        EXPECT_EQ(captured.warnings(), 2);
        EXPECT_TRUE(captured.traces.empty());
        EXPECT_EQ(store.getInt(key, 0), 0);
        EXPECT_FALSE(store.getBool(key, false));
    }
}

TEST_F(KeyValueStoreTest, WithoutAFolderValuesStayInMemory) {
    store.setFolder("");
    captured.clear();
    store.setInt("a", 3);
    EXPECT_EQ(store.getInt("a", 0), 3);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(captured.warnings(), 1);
    EXPECT_EQ(captured.traces,
              (std::vector<std::string>{"store set a 3", "store flush", "store flush"}));
}

TEST_F(KeyValueStoreTest, MissingCurrentFileFallsBackToThePreviousGeneration) {
    store.setInt("score", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("score", 2);
    ASSERT_TRUE(store.flush());
    fs::remove(file());
    restart();
    EXPECT_EQ(store.getInt("score", 0), 1);
    EXPECT_EQ(captured.warnings(), 0);
}

TEST_F(KeyValueStoreTest, DamagedCurrentFileIsSetAsideAndThePreviousGenerationUsed) {
    struct Damage {
        const char* name;
        std::function<void(const std::string& path)> apply;
    };
    auto edit = [](std::function<void(std::string&)> change) {
        return [change](const std::string& path) {
            std::string text = readFile(path);
            change(text);
            writeFile(path, text);
        };
    };
    const Damage damages[] = {
        {"flipped bit", edit([](std::string& t) { t[t.find("\tint\t") + 5] ^= 1; })},
        {"cut mid-line", edit([](std::string& t) { t.resize(t.size() - 10); })},
        {"cut before the checksum", edit([](std::string& t) { t.resize(t.rfind("crc32")); })},
        {"empty", edit([](std::string& t) { t.clear(); })},
        {"other version", edit([](std::string& t) { t.replace(0, 12, "quarvos-kv 2"); })},
        {"not a store file", edit([](std::string& t) { t = "<xml/>\n"; })},
        {"bad line, valid checksum", edit([](std::string& t) { t = storeText("score 2\n"); })},
        {"unreadable (a folder)",
         [](const std::string& path) {
             fs::remove(path);
             fs::create_directories(path + "/inside");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        useFolder(subfolder(damage.name));
        writeFile(file(".corrupt"), "an older bad file");
        store.setInt("score", 1);
        ASSERT_TRUE(store.flush());
        store.setInt("score", 2);
        ASSERT_TRUE(store.flush());
        damage.apply(file());
        const std::string damaged = readFile(file());
        captured.clear();

        restart();
        EXPECT_EQ(store.getInt("score", 0), 1);
        EXPECT_EQ(captured.warnings(), 1);
        EXPECT_TRUE(fs::exists(file(".corrupt")));
        EXPECT_EQ(readFile(file(".corrupt")), damaged);
        EXPECT_FALSE(fs::exists(file()));

        store.setInt("score", 3);
        EXPECT_TRUE(store.flush());
        restart();
        EXPECT_EQ(store.getInt("score", 0), 3);
        EXPECT_EQ(captured.warnings(), 1);
    }
}

TEST_F(KeyValueStoreTest, BothGenerationsDamagedGiveAnEmptyStoreThatStillSaves) {
    store.setInt("score", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("score", 2);
    ASSERT_TRUE(store.flush());
    writeFile(file(), "garbage");
    writeFile(file(".prev"), storeText("score\tint\t1\n").substr(5));
    captured.clear();

    restart();
    EXPECT_EQ(store.getInt("score", -1), -1);
    EXPECT_EQ(captured.warnings(), 2);
    EXPECT_TRUE(fs::exists(file(".corrupt")));
    EXPECT_TRUE(fs::exists(file(".prev.corrupt")));

    store.setInt("score", 4);
    EXPECT_TRUE(store.flush());
    restart();
    EXPECT_EQ(store.getInt("score", -1), 4);
    EXPECT_EQ(captured.warnings(), 2);
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsTheOldFileAndTheValuesInMemory) {
    struct Obstacle {
        const char* name;
        std::function<void(const std::string& tmp)> place;
    };
    const Obstacle obstacles[] = {
        {"temporary path is a folder", [](const std::string& tmp) { fs::create_directory(tmp); }},
        // Every write to /dev/full fails with ENOSPC, as on a full disk.
        {"disk full", [](const std::string& tmp) { fs::create_symlink("/dev/full", tmp); }},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        useFolder(subfolder(obstacle.name));
        store.setInt("score", 1);
        ASSERT_TRUE(store.flush());
        const std::string before = readFile(file());
        store.setInt("score", 2);
        obstacle.place(file(".tmp"));
        captured.clear();

        EXPECT_FALSE(store.flush());
        EXPECT_EQ(captured.warnings(), 1);
        EXPECT_EQ(readFile(file()), before);
        EXPECT_EQ(store.getInt("score", 0), 2);

        fs::remove_all(file(".tmp"));
        EXPECT_TRUE(store.flush());
        restart();
        EXPECT_EQ(store.getInt("score", 0), 2);
    }
}

// A real kill at random moments, often in the middle of a flush: whatever the moment, the next
// run reads a complete generation and keeps every flush that had returned.
TEST_F(KeyValueStoreTest, KillDuringFlushLeavesACompleteGeneration) {
    store.setInt("counter", 0);
    store.setInt("mirror", 0);
    ASSERT_TRUE(store.flush());
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Counts up from what it finds, reporting each flush that returned.
            ::close(acks[0]);
            restart();
            for (int value = store.getInt("counter", 0) + 1;; ++value) {
                store.setInt("counter", value);
                store.setInt("mirror", -value);
                if (!store.flush() || ::write(acks[1], &value, sizeof value) != sizeof value) {
                    ::_exit(1);
                }
            }
        }
        ::close(acks[1]);
        int acked = 0;
        // The first flush of the round has returned; the kill lands anywhere after it.
        ASSERT_EQ(::read(acks[0], &acked, sizeof acked), static_cast<ssize_t>(sizeof acked));
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (int value; ::read(acks[0], &value, sizeof value) == sizeof value;)
            acked = value;
        ::close(acks[0]);

        restart();
        const int counter = store.getInt("counter", -1);
        ASSERT_GT(counter, last);
        ASSERT_GE(counter, acked);
        ASSERT_LE(counter, acked + 1);
        ASSERT_EQ(store.getInt("mirror", 1), -counter);
        last = counter;
    }
    EXPECT_EQ(captured.warnings(), 0);
}

} // namespace
} // namespace qe
