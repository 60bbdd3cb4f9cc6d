#include "engine/core/KeyValueStore.h"

#include "tests/engine/core/FaultyFileSystem.h"
#include "tests/engine/core/SaveTogether.h"
#include "tests/engine/core/ServiceTestSupport.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    void TearDown() override {
        store.setFolder("");
        store.setFlushHook({});
        store.setMergeHook({});
    }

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

// A sound file (checksum right) with values that are not of their type: each reads as the
// previous generation's value of the key if that is good, else as the default, with one warning
// naming the key and the value used; the table is mended, so the next launch is quiet.
TEST_F(KeyValueStoreTest, BadValuesWarnOnceAndUseThePreviousGenerationOrTheDefault) {
    using namespace std::string_literals;
    struct Case {
        std::string type, raw; // as stored
        bool asInt;            // asked for with getInt, else getBool
    };
    const Case cases[] = {
        {"int", "2147483648", true},
        {"int", "-2147483649", true},
        {"int", std::string(30, '9'), true},
        {"int", "1e9", true},
        {"int", "0x10", true},
        {"int", "", true},
        {"int", " 5", true},
        {"int", "+5", true},
        {"int", "5 ", true},
        {"int", "NaN", true},
        {"int", "5\0006"s, true},
        {"int", "12x", true},
        {"bool", "true", true},
        {"int", "1", false},
        {"bool", "yes", false},
        {"bool", "", false},
        {"bool", "TRUE", false},
        {"bool", "false\0"s, false},
    };
    std::string current, previous;
    auto key = [](std::size_t i) { return "key" + std::to_string(100 + i); };
    auto goodText = [](const Case& c, std::size_t i) {
        return c.asInt ? std::to_string(7000 + i) : std::string(i % 4 ? "true" : "false");
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        current += key(i) + "\t" + cases[i].type + "\t" + cases[i].raw + "\n";
        // Every other key has a good value in the previous generation.
        if (i % 2 == 0)
            previous += key(i) + "\t" + (cases[i].asInt ? "int\t" : "bool\t") +
                        goodText(cases[i], i) + "\n";
    }
    writeFile(file(), storeText(current));
    writeFile(file(".prev"), storeText(previous));
    restart();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(key(i) + " " + c.type + " \"" + c.raw + "\"");
            captured.clear();
            const bool older = i % 2 == 0;
            // Defaults that no stored value equals.
            if (c.asInt) {
                EXPECT_EQ(store.getInt(key(i), -3), older ? 7000 + static_cast<int>(i) : -3);
            } else {
                EXPECT_EQ(store.getBool(key(i), i % 4 == 1), older ? i % 4 != 0 : i % 4 == 1);
            }
            if (pass == 1) {
                EXPECT_EQ(captured.warnings(), 0);
                continue;
            }
            ASSERT_EQ(captured.logs.size(), 1u);
            EXPECT_NE(captured.logs[0].find(key(i)), std::string::npos) << captured.logs[0];
            const std::string used =
                older ? "the previous generation's " + goodText(c, i)
                      : "the default " +
                            (c.asInt ? "-3" : std::string(i % 4 == 1 ? "true" : "false"));
            EXPECT_NE(captured.logs[0].find(used), std::string::npos) << captured.logs[0];
        }
    }
    ASSERT_TRUE(store.flush());
    captured.clear();
    restart();
    for (std::size_t i = 0; i < std::size(cases); i += 2)
        if (cases[i].asInt) {
            EXPECT_EQ(store.getInt(key(i), -3), 7000 + static_cast<int>(i));
        }
    EXPECT_EQ(store.getInt(key(1), -4), -4);
    EXPECT_EQ(captured.warnings(), 0);
}

// The folder cannot be made (a regular file is in its path): that is told once, each save that
// fails is told once, and there is no talk of setting aside files that are not there.
TEST_F(KeyValueStoreTest, FolderUnderARegularFileWarnsOncePerRealFailure) {
    writeFile(subfolder("plain"), "not a folder");
    captured.clear();
    store.setFolder(subfolder("plain/data"));
    EXPECT_EQ(store.getInt("score", 9), 9);
    for (int save = 0; save < 5; ++save) {
        store.setInt("score", save);
        EXPECT_FALSE(store.flush());
    }
    ASSERT_EQ(captured.warnings(), 6);
    EXPECT_NE(captured.logs[0].find("cannot create store folder"), std::string::npos);
    for (std::size_t i = 1; i < captured.logs.size(); ++i)
        EXPECT_NE(captured.logs[i].find("flush failed"), std::string::npos) << captured.logs[i];
    EXPECT_EQ(store.getInt("score", 9), 4);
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

// Every way the current file can be damaged that we could think of: cut at every length, every
// single bit flipped, junk, sound files with bad lines, and things that are not regular files.
// Each gives the previous generation with one warning, the damaged thing set aside as it was
// (a pipe or a device is neither waited on nor read without end), and saving works after.
TEST_F(KeyValueStoreTest, DamagedCurrentFileIsSetAsideAndThePreviousGenerationUsed) {
    struct Damage {
        std::string name;
        std::function<void(const std::string& path)> apply;
        bool thenSave = true; // saving is tried after the first of each generated kind
    };
    const std::string good = storeText("score\tint\t2\n");
    auto text = [](std::string bytes) {
        return [bytes](const std::string& path) { writeFile(path, bytes); };
    };
    std::vector<Damage> damages;
    for (std::size_t size = 0; size < good.size(); ++size)
        damages.push_back(
            {"cut to " + std::to_string(size), text(good.substr(0, size)), size == 0});
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << bit % 8));
        damages.push_back({"bit " + std::to_string(bit) + " flipped", text(flipped), bit == 0});
    }
    std::mt19937 random(11);
    for (int i = 0; i < 20; ++i) {
        std::string junk(std::uniform_int_distribution<std::size_t>(1, 300)(random), '\0');
        for (char& c : junk)
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        damages.push_back({"junk " + std::to_string(i), text(junk), i == 0});
        damages.push_back(
            {"header and junk " + std::to_string(i), text("quarvos-kv 1\n" + junk), i == 0});
    }
    damages.push_back({"junk after a good file", text(good + "score\tint\t9\n")});
    damages.push_back({"other version", text("quarvos-kv 2" + good.substr(12))});
    damages.push_back({"not a store file", text("<xml/>\n")});
    damages.push_back({"bad line, valid checksum", text(storeText("score 2\n"))});
    damages.push_back({"unknown type, valid checksum", text(storeText("score\tfloat\t2\n"))});
    damages.push_back(
        {"repeated key, valid checksum", text(storeText("score\tint\t2\nscore\tint\t3\n"))});
    damages.push_back({"too large", text("quarvos-kv 1\n" +
                                         std::string(KeyValueStore::kMaxFileSize, 'k') + "\n")});
    damages.push_back(
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }});
    damages.push_back(
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }});
    damages.push_back({"a link to an endless device",
                       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }});
    damages.push_back({"a link to itself", [](const std::string& path) {
                           fs::create_symlink(fs::path(path).filename(), path);
                       }});
    damages.push_back(
        {"a socket", [](const std::string& path) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(path.size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, path.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }});

    for (std::size_t i = 0; i < damages.size(); ++i) {
        const Damage& damage = damages[i];
        SCOPED_TRACE(damage.name);
        useFolder(subfolder(std::to_string(i)));
        writeFile(file(".prev"), storeText("score\tint\t1\n"));
        writeFile(file(".corrupt"), "an older bad file");
        damage.apply(file());
        const fs::file_type type = fs::symlink_status(file()).type();
        const std::string damaged = readFile(file());
        captured.clear();

        restart();
        EXPECT_EQ(store.getInt("score", 0), 1);
        EXPECT_EQ(captured.warnings(), 1);
        EXPECT_EQ(fs::symlink_status(file(".corrupt")).type(), type);
        EXPECT_EQ(readFile(file(".corrupt")), damaged);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file())));
        if (!damage.thenSave) continue;

        store.setInt("score", 3);
        EXPECT_TRUE(store.flush());
        restart();
        EXPECT_EQ(store.getInt("score", 0), 3);
        EXPECT_EQ(captured.warnings(), 1);
    }
    RecordProperty("damaged files", static_cast<int>(damages.size()));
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

// A table that tells from its values which save it came from.
void setTable(KeyValueStore& store, int generation) {
    for (int k = 0; k < 8; ++k)
        store.setInt("key" + std::to_string(k), generation * 100 + k);
    store.setBool("odd", generation % 2 != 0);
}

// Which save's table the store holds: that generation, -1 for a mix or defaults.
int tableGeneration(KeyValueStore& store) {
    const int generation = store.getInt("key0", -100) / 100;
    for (int k = 0; k < 8; ++k)
        if (store.getInt("key" + std::to_string(k), -1) != generation * 100 + k) return -1;
    return store.getBool("odd", generation % 2 == 0) == (generation % 2 != 0) ? generation : -1;
}

// Saves of the tables 1 and 2 with the real file system, then the fault file system for what
// follows. With linksFail, every link fails as where hard links are not supported.
class KeyValueStoreFaultTest : public KeyValueStoreTest {
protected:
    void TearDown() override {
        store.setFileSystem(nullptr);
        KeyValueStoreTest::TearDown();
    }
    void startIn(const std::string& name, bool linksFail) {
        faulty = test::FaultyFileSystem{};
        store.setFileSystem(&faulty);
        useFolder(subfolder(name));
        setTable(store, 1);
        ASSERT_TRUE(store.flush());
        setTable(store, 2);
        ASSERT_TRUE(store.flush());
        faulty.steps.clear();
        faulty.maxWrite = 16; // many writes per file, so a fault can land inside one
        if (linksFail) {
            faulty.fault = [](const std::string& step, int) {
                return step.starts_with("link ") ? EPERM : 0;
            };
        }
        captured.clear();
    }
    // The calls of the save of table 3 from the start above.
    std::vector<std::string> saveSteps(bool linksFail) {
        startIn("record", linksFail);
        setTable(store, 3);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(captured.warnings(), 0);
        return faulty.steps;
    }
    // Adds the fault of one step number to the links' fault.
    void failStep(int number, int error) {
        faulty.fault = [number, error, links = faulty.fault](const std::string& step, int n) {
            return n == number ? error : links ? links(step, n) : 0;
        };
    }

    // The step that puts the new table in place.
    static std::string renameStep() {
        return "rename " + temporaryName() + " " + KeyValueStore::kFileName;
    }
    // This process's temporary file.
    static std::string temporaryName() {
        return std::string(KeyValueStore::kFileName) + ".tmp." + std::to_string(::getpid());
    }
    // Whether any save's temporary file is in the folder.
    bool temporaryLeft() const {
        const std::string stem = std::string(KeyValueStore::kFileName) + ".tmp";
        for (const auto& entry : fs::directory_iterator(fs::path(file()).parent_path()))
            if (entry.path().filename().string().starts_with(stem)) return true;
        return false;
    }

    test::FaultyFileSystem faulty;
};

// A kill before each call of a save in turn, with writes cut into pieces so that kills also
// land inside the half-written file: the next launch reads the old table or the new one, whole,
// with no warning, the new one from the rename on; and it saves again.
TEST_F(KeyValueStoreFaultTest, KillBeforeEveryStepOfASaveLeavesTheOldOrTheNewTable) {
    int kills = 0;
    for (const bool linksFail : {false, true}) {
        const std::vector<std::string> steps = saveSteps(linksFail);
        const auto renamed = std::ranges::find(steps, renameStep());
        ASSERT_NE(renamed, steps.end());
        const int renameNumber = static_cast<int>(renamed - steps.begin()) + 1;
        for (int kill = 1; kill <= static_cast<int>(steps.size()) + 1; ++kill, ++kills) {
            SCOPED_TRACE(::testing::Message()
                         << (linksFail ? "no links, " : "links, ") << "kill before " << kill << ": "
                         << (kill <= static_cast<int>(steps.size()) ? steps[kill - 1] : "the end"));
            startIn("kill " + std::to_string(linksFail) + " " + std::to_string(kill), linksFail);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                faulty.killBefore = kill;
                setTable(store, 3);
                ::_exit(store.flush() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (kill <= static_cast<int>(steps.size()))
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            else
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

            faulty.fault = {};
            restart();
            EXPECT_EQ(tableGeneration(store), kill > renameNumber ? 3 : 2);
            EXPECT_EQ(captured.warnings(), 0);
            setTable(store, 4);
            ASSERT_TRUE(store.flush());
            EXPECT_FALSE(temporaryLeft()); // the killed save's, removed under the lock
            restart();
            EXPECT_EQ(tableGeneration(store), 4);
        }
    }
    RecordProperty("kills", kills);
}

// Each call of a save failing in turn with each error a disk gives. Before the new file is in
// place: one warning, the store file is byte for byte what it was, the values stay in memory,
// no temporary file is left, and the next save works. What only helps the save costs one
// warning and the save goes on: the lock (saved without it), reading the store file again to
// merge it (read again), keeping the previous generation (".prev" stays the older file it
// was). Failing to clear a temporary file that is not there, or to close what was only read or
// locked, or the folder after syncing it, loses nothing and is not told.
TEST_F(KeyValueStoreFaultTest, EveryStepOfASaveFailingKeepsTheStoreFileAndTheNextSaveWorks) {
    enum class Outcome { Harmless, Told, Failed, Unsynced };
    struct Rule {
        std::string step; // the start of the steps it covers
        Outcome outcome;
        bool keepsPrevious = false; // ".prev" is byte for byte the older file
    };
    const std::string name = KeyValueStore::kFileName, tmp = temporaryName();
    const std::string folder = "record"; // where saveSteps records
    const Rule rules[] = {
        {"open " + name + ".lock", Outcome::Told},
        {"flock " + name + ".lock", Outcome::Told},
        {"close " + name + ".lock", Outcome::Harmless},
        {"open " + name, Outcome::Told},
        {"fstat " + name, Outcome::Told},
        {"read " + name, Outcome::Told},
        {"close " + name, Outcome::Harmless},
        {"unlink " + tmp, Outcome::Harmless},
        {"link " + name + " " + tmp + ".prev", Outcome::Told, true},
        {"rename " + tmp + ".prev " + name + ".prev", Outcome::Told, true},
        {"rename " + name + " " + name + ".prev", Outcome::Told, true},
        {renameStep(), Outcome::Failed},
        {"open " + tmp, Outcome::Failed},
        {"write " + tmp, Outcome::Failed},
        {"fsync " + tmp, Outcome::Failed},
        {"close " + tmp, Outcome::Failed},
        {"unlink " + tmp + ".prev", Outcome::Harmless},
        {"open " + folder, Outcome::Unsynced},
        {"fsync " + folder, Outcome::Unsynced},
        {"close " + folder, Outcome::Harmless},
    };
    auto ruleOf = [&](const std::string& step) -> const Rule& {
        // Exact names first ("open store.kv" is also the start of the lock's).
        for (const Rule& rule : rules)
            if (step == rule.step) return rule;
        for (const Rule& rule : rules)
            if (step.starts_with(rule.step)) return rule;
        ADD_FAILURE() << "no rule for " << step;
        return rules[0];
    };
    int faults = 0;
    for (const bool linksFail : {false, true}) {
        const std::vector<std::string> steps = saveSteps(linksFail);
        const std::string newFile = readFile(file());
        for (const int error : {ENOSPC, EIO, EACCES, EROFS}) {
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const std::string& step = steps[i];
                if (linksFail && step.starts_with("link ")) continue; // failing already
                SCOPED_TRACE(::testing::Message()
                             << (linksFail ? "no links, " : "links, ") << std::strerror(error)
                             << " at " << i + 1 << ": " << step);
                const Rule& rule = ruleOf(step);
                startIn("fail", linksFail);
                ++faults;
                const std::string before = readFile(file()), beforePrev = readFile(file(".prev"));
                failStep(static_cast<int>(i) + 1, error);
                setTable(store, 3);
                const bool saved =
                    rule.outcome == Outcome::Harmless || rule.outcome == Outcome::Told;
                EXPECT_EQ(store.flush(), saved);
                EXPECT_EQ(captured.warnings(), rule.outcome == Outcome::Harmless ? 0 : 1);
                EXPECT_EQ(readFile(file()), rule.outcome == Outcome::Failed ? before : newFile);
                if (rule.keepsPrevious) {
                    EXPECT_EQ(readFile(file(".prev")), beforePrev);
                }
                EXPECT_FALSE(temporaryLeft());
                EXPECT_EQ(tableGeneration(store), 3);

                faulty.fault = {};
                EXPECT_TRUE(store.flush());
                store.setFileSystem(nullptr);
                const int told = captured.warnings();
                restart();
                EXPECT_EQ(tableGeneration(store), 3);
                EXPECT_EQ(captured.warnings(), told);
            }
        }
    }
    RecordProperty("faults", faults);
}

// A store file that cannot be read now is not damaged. Each call of a launch's read failing
// once is mended by reading again (one warning); failing on every attempt leaves the file as it
// is and plays on with the previous generation, saving nothing (so no older table replaces
// it), and the next launch reads it. Neither sets anything aside.
TEST_F(KeyValueStoreFaultTest, ReadErrorsAreRetriedAndNeverReplaceTheFile) {
    int faults = 0;
    startIn("record", false);
    restart();
    const std::vector<std::string> steps = faulty.steps;
    ASSERT_EQ(tableGeneration(store), 2);
    for (const int error : {EIO, EACCES, EMFILE, ENFILE, ENOMEM}) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string step = steps[i];
            if (step.starts_with("close ")) continue; // closing what was read loses nothing
            for (const bool persistent : {false, true}) {
                SCOPED_TRACE(::testing::Message() << std::strerror(error) << " at " << step
                                                  << (persistent ? ", every time" : ", once"));
                startIn("read", false);
                ++faults;
                const std::string before = readFile(file()), beforePrev = readFile(file(".prev"));
                faulty.fault = [&, error](const std::string& s, int n) {
                    return (persistent ? s == step : n == static_cast<int>(i) + 1) ? error : 0;
                };
                restart();
                EXPECT_EQ(captured.warnings(), 1);
                EXPECT_EQ(tableGeneration(store), persistent ? 1 : 2);
                setTable(store, 5);
                EXPECT_EQ(store.flush(), !persistent);
                EXPECT_EQ(captured.warnings(), 1);
                if (persistent) {
                    EXPECT_EQ(readFile(file()), before);
                    EXPECT_EQ(readFile(file(".prev")), beforePrev);
                }
                EXPECT_FALSE(fs::exists(file(".corrupt")));

                store.setFileSystem(nullptr);
                restart();
                EXPECT_EQ(tableGeneration(store), persistent ? 2 : 5);
                EXPECT_EQ(captured.warnings(), 1);
            }
        }
    }
    RecordProperty("faults", faults);
}

// The hook runs once per flush that wrote, when the new file is already in place, and not for
// a flush that failed or had no folder.
TEST_F(KeyValueStoreTest, FlushHookSeesEveryWrittenGenerationAndNoFailedFlush) {
    std::vector<std::string> seen;
    store.setFlushHook([&] { seen.push_back(readFile(file())); });
    store.setInt("score", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("score", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(seen, (std::vector<std::string>{storeText("score\tint\t1\n"),
                                              storeText("score\tint\t2\n")}));

    fs::create_directory(file(".tmp." + std::to_string(::getpid())));
    EXPECT_FALSE(store.flush());
    useFolder("");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(seen.size(), 2u);
}

// Two programs saving to one folder at the same moments, round after round: what each sets
// alone is kept (it takes the other's keys from the file), and a key both set is settled by the
// merge hook (here the larger wins). Nothing either saved is lost, and neither is warned.
TEST_F(KeyValueStoreTest, TwoProgramsSavingTogetherLoseNothing) {
    constexpr int kRounds = 40;
    store.setInt("shared", -1);
    ASSERT_TRUE(store.flush());
    const bool saved = test::saveTogether(2, kRounds, [&](int writer, int round) {
        if (round == 0) {
            restart(); // each program starts from the file
            store.setMergeHook([&](const KeyValueStore::Values& onDisk) {
                const auto other = KeyValueStore::intIn(onDisk, "shared");
                if (other && *other > store.getInt("shared", -1)) store.setInt("shared", *other);
            });
        }
        store.setInt("count" + std::to_string(writer), round + 1);
        // The second program's value is the larger in every round.
        store.setInt("shared", 2 * round + writer);
        return store.flush() && captured.warnings() == 0;
    });
    ASSERT_TRUE(saved);
    restart();
    EXPECT_EQ(store.getInt("count0", 0), kRounds);
    EXPECT_EQ(store.getInt("count1", 0), kRounds);
    EXPECT_EQ(store.getInt("shared", 0), 2 * kRounds - 1);
    EXPECT_EQ(captured.warnings(), 0);
}

// A save waits for another's lock, and a holder stuck for longer than that does not stop it:
// it saves without the lock, warning once.
TEST_F(KeyValueStoreTest, ALockHeldTooLongIsToldOnceAndTheSaveGoesOn) {
    const int held = ::open(file(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0); // another open file: the store's lock conflicts
    for (int save = 1; save <= 2; ++save) {
        store.setInt("score", save);
        EXPECT_TRUE(store.flush());
    }
    ::close(held);
    ASSERT_EQ(captured.warnings(), 1);
    EXPECT_NE(captured.logs[0].find("without the lock"), std::string::npos) << captured.logs[0];
    restart();
    EXPECT_EQ(store.getInt("score", 0), 2);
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
// A store of its own (a saved game's) keeps texts in its own file beside the game's store, and
// writes no trace lines when untraced.
TEST_F(KeyValueStoreTest, AStoreOfItsOwnKeepsTextsInItsOwnFile) {
    const std::string folder = subfolder("own"), path = folder + "/game-drop.kv";
    KeyValueStore own("game-drop.kv", false);
    own.setFolder(folder);
    own.setString("game", "{\"score\": 15, \"line\": [1,2]}");
    own.setString("bad", "two\tfields");
    own.setInt("n", 3);
    ASSERT_TRUE(own.flush());
    EXPECT_EQ(readFile(path),
              storeText("game\tstr\t{\"score\": 15, \"line\": [1,2]}\nn\tint\t3\n"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + KeyValueStore::kFileName));
    EXPECT_EQ(captured.traces, std::vector<std::string>{});
    EXPECT_EQ(captured.warnings(), 1); // the refused text

    own.setFolder(folder);
    EXPECT_EQ(own.getString("game", ""), "{\"score\": 15, \"line\": [1,2]}");
    EXPECT_TRUE(own.contains("game"));
    EXPECT_EQ(own.getString("n", "none"), "none"); // an int is not a text: told once
    EXPECT_EQ(captured.warnings(), 2);
    own.erase("game");
    ASSERT_TRUE(own.flush());
    own.setFolder(folder);
    EXPECT_FALSE(own.contains("game"));
    EXPECT_TRUE(std::filesystem::exists(path + ".prev"));
}

} // namespace qe
