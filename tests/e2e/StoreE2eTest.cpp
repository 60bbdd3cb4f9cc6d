// The store inside the real program, attacked from outside with strace: a kill at each call of
// the first launch's two saves, injected errors on them, and reads failing. Skipped where strace
// is not installed.

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/e2e/E2e.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr int kBest = 4321; // a best score stored before the launch

// What a store folder holds, read through the engine's store, and its warnings on reading.
struct Table {
    int best = -1;
    bool firstLaunch = false, sound = false;
    int warnings = 0;
};

Table readTable(const fs::path& folder) {
    Table t;
    qe::setLogSink([&t](qe::LogPriority priority, std::string_view, std::string_view) {
        t.warnings += priority == qe::LogPriority::Warn;
    });
    qe::KeyValueStore& store = qe::KeyValueStore::instance();
    store.setFolder(folder.string());
    t.best = store.getInt("BestScore0_0", -1);
    t.firstLaunch = store.getBool("FirstLaunch", false);
    t.sound = store.getBool("Sound", false);
    store.setFolder("");
    qe::setLogSink({});
    return t;
}

// A store that has a best score but has not seen a launch: the launch saves twice, first with
// FirstLaunch, then with Sound as well. Its previous generation had a lower best score.
void writeOldTable(const fs::path& folder) {
    qe::KeyValueStore& store = qe::KeyValueStore::instance();
    store.setFolder(folder.string());
    for (const int best : {kBest - 1, kBest}) {
        store.setInt("BestScore0_0", best);
        ASSERT_TRUE(store.flush());
    }
    store.setFolder("");
}

// strace, quiet, following threads, with these arguments; "{pid}" in one stands for the
// program's process id, which names its temporary files. With -D strace traces from a
// grandchild, so the program runs in the process sh started, whose id the shell knows.
// LeakSanitizer cannot check a program that is traced already, so a sanitized build is run
// without it here (it checks every other run).
std::vector<std::string> tracer(const std::vector<std::string>& arguments) {
    auto quoted = [](const std::string& text) {
        std::string out = "'";
        for (const char c : text)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        out += "'";
        for (std::size_t at; (at = out.find("{pid}")) != std::string::npos;)
            out.replace(at, 5, "'$$'");
        return out;
    };
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string command =
        "exec strace -D -f -qq -o /dev/null -E " +
        quoted(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    return {"sh", "-c", command + " \"$@\"", "sh"};
}

class StoreE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
        ASSERT_FALSE(dumps.path.empty());
        data = dumps.path / "data";
        writeOldTable(data);
    }
    // A short headless run on the data folder under strace with these arguments, tracing only
    // the calls on the store's files (its own temporary files among them).
    e2e::E2eRun runUnder(const std::vector<std::string>& strace) {
        std::vector<std::string> arguments;
        for (const char* suffix : {"", ".prev", ".lock", ".tmp.{pid}", ".tmp.{pid}.prev"})
            arguments.insert(
                arguments.end(),
                {"-P", (data / (std::string(qe::KeyValueStore::kFileName) + suffix)).string()});
        arguments.insert(arguments.end(), strace.begin(), strace.end());
        return e2e::run("wait 0.1\n", {"--data-dir", data.string()}, 120, tracer(arguments));
    }
    static long storeWarnings(const e2e::E2eRun& r) {
        long count = 0;
        for (std::size_t at = 0; (at = r.stderrText.find("W/store:", at)) != std::string::npos;
             ++at)
            ++count;
        return count;
    }

    e2e::DumpDir dumps;
    fs::path data;
};

// A kill at the n-th call of each kind on the store's files, for every n until the run gets
// through: the next launch reads the old table or one of the two saved, whole, without a
// warning, and then saves normally.
TEST_F(StoreE2eTest, KillAtEveryCallOfASaveLeavesAWholeTable) {
    int kills = 0;
    for (const char* call :
         {"openat", "flock", "write", "fsync", "close", "unlink", "link", "rename"}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << "kill at " << call << " #" << n);
            fs::remove_all(data);
            writeOldTable(data);
            const e2e::E2eRun r = runUnder({"-e", std::string("inject=") + call +
                                                      ":signal=SIGKILL:when=" + std::to_string(n)});
            const Table t = readTable(data);
            EXPECT_EQ(t.best, kBest);
            EXPECT_TRUE(t.firstLaunch || !t.sound) << "a mix of two saves";
            EXPECT_EQ(t.warnings, 0);
            if (r.exitCode == 0) break; // no n-th call: the run went through
            ASSERT_EQ(r.signal, SIGKILL) << r.stderrText;
            ++kills;
            const e2e::E2eRun again = e2e::run("wait 0.1\n", {"--data-dir", data.string()});
            ASSERT_EQ(again.exitCode, 0) << again.stderrText;
            const Table after = readTable(data);
            EXPECT_EQ(after.best, kBest);
            EXPECT_TRUE(after.firstLaunch); // the launch's first save, at least, is done now
        }
    }
    EXPECT_GE(kills, 10);
    RecordProperty("kills", kills);
}

// Each call of the first save failing with each error: one warning, the game plays on, and
// everything is saved by the second save at the latest (the lock or the previous generation
// failing does not even stop the first).
TEST_F(StoreE2eTest, ErrorsOnASaveAreToldOnceAndTheNextSaveWorks) {
    for (const char* call : {"openat", "flock", "write", "fsync", "link", "rename"}) {
        for (const char* error : {"ENOSPC", "EIO", "EACCES", "EROFS"}) {
            SCOPED_TRACE(::testing::Message() << error << " at the first " << call);
            fs::remove_all(data);
            writeOldTable(data);
            // The first openat is the launch reading the store; the first save's comes next.
            const int n = std::string(call) == "openat" ? 2 : 1;
            const e2e::E2eRun r =
                runUnder({"-e", std::string("inject=") + call + ":error=" + error +
                                    ":when=" + std::to_string(n)});
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            EXPECT_EQ(storeWarnings(r), 1) << r.stderrText;
            const Table t = readTable(data);
            EXPECT_EQ(t.best, kBest);
            EXPECT_TRUE(t.firstLaunch && t.sound);
            EXPECT_EQ(t.warnings, 0);
        }
    }
}

// Keeping the previous generation failing at every save (the link to it, or the rename of that
// link over it): each save still writes the new table with one warning, and ".prev" stays the
// older complete file it was.
TEST_F(StoreE2eTest, APreviousGenerationThatCannotBeKeptStopsNoSave) {
    for (const char* call : {"link", "rename"}) {
        for (const char* error : {"EIO", "EACCES"}) {
            SCOPED_TRACE(::testing::Message() << error << " at every " << call);
            fs::remove_all(data);
            writeOldTable(data);
            const std::string previous = e2e::readFile(data / "store.kv.prev");
            ASSERT_FALSE(previous.empty());
            const e2e::E2eRun r =
                e2e::run("wait 0.1\n", {"--data-dir", data.string()}, 120,
                         tracer({"-P", (data / "store.kv.tmp.{pid}.prev").string(), "-e",
                                 std::string("inject=") + call + ":error=" + error + ":when=1+"}));
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            EXPECT_EQ(storeWarnings(r), 2) << r.stderrText; // the launch's two saves
            EXPECT_EQ(e2e::readFile(data / "store.kv.prev"), previous);
            const Table t = readTable(data);
            EXPECT_EQ(t.best, kBest);
            EXPECT_TRUE(t.firstLaunch && t.sound);
            EXPECT_EQ(t.warnings, 0);
        }
    }
}

// The store file failing to open at launch, once or every time: never set aside, never
// replaced by older data; read again on the next launch.
TEST_F(StoreE2eTest, ReadErrorsNeverReplaceTheStoreFile) {
    for (const char* error : {"EIO", "EACCES", "EMFILE"}) {
        for (const bool always : {false, true}) {
            SCOPED_TRACE(::testing::Message() << error << (always ? " every time" : " once"));
            fs::remove_all(data);
            writeOldTable(data);
            const std::string before = e2e::readFile(data / "store.kv");
            // Only the calls on store.kv itself: -P with just that file.
            const e2e::E2eRun r = e2e::run("wait 0.1\n", {"--data-dir", data.string()}, 120,
                                           tracer({"-P", (data / "store.kv").string(), "-e",
                                                   std::string("inject=openat:error=") + error +
                                                       ":when=" + (always ? "1+" : "1")}));
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
            EXPECT_EQ(storeWarnings(r), 1) << r.stderrText;
            EXPECT_FALSE(fs::exists(data / "store.kv.corrupt"));
            if (always) {
                EXPECT_EQ(e2e::readFile(data / "store.kv"), before);
            }
            const Table t = readTable(data);
            EXPECT_EQ(t.best, kBest);
            EXPECT_EQ(t.firstLaunch && t.sound, !always);
            EXPECT_EQ(t.warnings, 0);
        }
    }
}

} // namespace
