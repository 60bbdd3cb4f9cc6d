/*
 * Runs the desktop program headless on the probe game and judges it by its exit status, its
 * standard error and the files it writes. The fixture gives each test a temporary folder, and
 * run() leaves its results in err and launches for the checks that follow. Most tests call run()
 * in this process; the memory test forks instead, because it needs the peak size of a single run.
 */
#include "TestGame.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop::testing {
namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        qe::setLogSink([](qe::LogPriority, std::string_view, std::string_view) {});
        std::string pattern = (fs::temp_directory_path() / "quarvos-program-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in the string's own
        // buffer, so pattern has to be writable and can be used as a path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Named but not created. The tests read its absence as a run that stopped early and its
        // presence as the program having made it.
        data = dir / "data";
    }
    void TearDown() override {
        fs::remove_all(dir);
        qe::setLogSink({});
    }

    std::string file(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is handed to a run.
        std::ofstream(dir / name) << content;
        return (dir / name).string();
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static nlohmann::json readJson(const fs::path& path) {
        return nlohmann::json::parse(read(path));
    }

    // Runs the program headless on the probe game; standard error lands in err.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        ::testing::internal::CaptureStderr();
        // Launches are added to the same counter on each run of a test, while err is replaced, so
        // checks on err concern the latest run.
        const int status = runProgram(args, probeGame(launches));
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    fs::path dir, data;
    ProbeLaunches launches;
    std::string err;
};

TEST_F(ProgramTest, BadRunsStopBeforeTheStoreWithOneLine) {
    // The bad command is on the second line, so the expected "script:2" also proves that the good
    // line before it was counted.
    const std::string badScript = file("bad.txt", "wait 1\ntap 1\n");
    const std::string plainFile = file("plain.txt", "");
    const std::string longWait = file("wait.txt", "wait 1\nwait 1e9\n");
    const std::string longDrag = file("drag.txt", "drag 1 2 3 4 1e9\n");
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--script", (dir / "absent.txt").string()}, "cannot read the script"},
        {{"--script", dir.string()}, "it is a folder"},
        {{"--script", badScript}, "script:2: tap takes 2 numbers"},
        {{"--script", longWait}, "script:2: a duration cannot be longer than"},
        {{"--script", longDrag}, "script:1: a duration cannot be longer than"},
        {{"--seconds", "1e300"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--dump-state", "/no/such/folder/state.json"}, "no folder /no/such/folder"},
        {{"--screenshot", "/no/such/folder/shot.png"}, "no folder /no/such/folder"},
        {{"--trace", "/no/such/folder/trace.txt"}, "cannot write the trace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> args = c.args;
        // A usable data folder goes with each case, so the case's own argument is what stops the
        // run, and the folder must still be missing afterwards.
        args.insert(args.end(), {"--data-dir", data.string()});
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        // The first newline has to be the last character, which means exactly one line. With an
        // empty err both sides would equal npos, so it is the check before this one that demands a
        // message.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_FALSE(fs::exists(data));
        EXPECT_EQ(launches.count, 0);
    }
    // Here the data folder itself is the bad argument: a plain file stands at that path. It is
    // outside the loop because the loop appends its own --data-dir.
    EXPECT_EQ(run({"--data-dir", plainFile}), 2);
    EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
    EXPECT_EQ(launches.count, 0);
}

TEST_F(ProgramTest, ScriptDrivesTouchesLifecycleAndOutputs) {
    // 70 frames of play (tap 2, drag 8, wait 60), then a second in the background, then two
    // keys of a frame each: nothing on the probe's screen acts on Esc, the program does on F11.
    const std::string script = file("play.txt", "tap 320 568\n"
                                                "drag 0 0 640 1136 0.1\n"
                                                "wait 1\n"
                                                "background\n"
                                                "wait 1\n"
                                                "foreground\n"
                                                "key escape\n"
                                                "key f11\n"
                                                "dump " +
                                                    (dir / "mid.json").string() +
                                                    "\n"
                                                    "quit\n"
                                                    "wait 5\n");
    // The trace and the final state are compared with the script above. The window is half the
    // design size, so design points are halved: the tap at 320, 568 arrives at 160, (1136 - 568) /
    // 2 = 284.
    const fs::path trace = dir / "trace.txt", state = dir / "state.json";
    ASSERT_EQ(run({"--size", "320x568", "--script", script, "--trace", trace.string(),
                   "--dump-state", state.string(), "--data-dir", data.string()}),
              0)
        << err;
    EXPECT_EQ(launches.count, 1);
    // No --mode was given, and the entry point then receives -1. The probe starts at -2, so the
    // two cannot be confused.
    EXPECT_EQ(launches.startMode, -1);
    EXPECT_TRUE(fs::is_directory(data));

    const nlohmann::json s = readJson(state);
    // 70 frames before the background plus one for each key make 72, and 72 / 60 = 1.2. The second
    // spent in the background adds nothing, and the "wait 5" after quit never runs.
    EXPECT_EQ(s["time"], 1.2);
    EXPECT_EQ(s["scene"], "ProbeLayer");
    EXPECT_EQ(s["visible"], nlohmann::json({320, 568}));
    EXPECT_EQ(s["globals"], nlohmann::json({{"probe", 1}}));
    EXPECT_EQ(s["locked"], false);
    // Design points (y down, 640 x 1136) scaled to 320 x 568 with y up.
    const nlohmann::json& touches = s["mode"]["touches"];
    ASSERT_EQ(touches.size(), 10u); // tap: 2; drag: began, 6 moves, ended
    EXPECT_EQ(touches[0], nlohmann::json({"began", 160, 284}));
    EXPECT_EQ(touches[1], nlohmann::json({"ended", 160, 284}));
    EXPECT_EQ(touches[2], nlohmann::json({"began", 0, 568}));
    EXPECT_EQ(touches[3][0], "moved");
    // The drag lasts 0.1 s, which is 6 frames, so the first move is a sixth of the way: x is 320 /
    // 6 = 53.3 and y is 568 - 94.7 = 473.3. The sixth move, touches[8], lands on the end point.
    EXPECT_NEAR(touches[3][1].get<double>(), 320.0 / 6, 1e-3);
    EXPECT_NEAR(touches[3][2].get<double>(), 568 - 568.0 / 6, 1e-3);
    EXPECT_EQ(touches[8], nlohmann::json({"moved", 320, 0}));
    EXPECT_EQ(touches[9], nlohmann::json({"ended", 320, 0}));
    // The script's dump comes after the F11 frame and right before quit. No frame passes between
    // it and the dump at exit, so the two files must match.
    EXPECT_EQ(readJson(dir / "mid.json"), s);

    std::istringstream lines(read(trace));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    // The missing picture comes first because the layer asks for it in its constructor, before the
    // scene runs. Background and foreground share 70 / 60 = 1.167 since the clock stands still
    // between them. Esc leaves no line but uses up a frame, which puts F11 at 71 / 60 = 1.183.
    const std::vector<std::string> expected = {
        "0.000 missing probe-missing.png", "0.000 scene ProbeLayer",     "0.000 lifecycle launched",
        "1.167 lifecycle background",      "1.167 lifecycle foreground", "1.183 key f11"};
    EXPECT_EQ(got, expected);
}

TEST_F(ProgramTest, CtrlQQuitsAfterItsFrame) {
    const fs::path trace = dir / "trace.txt", state = dir / "state.json";
    ASSERT_EQ(run({"--script", file("q.txt", "wait 0.5\nkey ctrl+q\nwait 5\n"), "--trace",
                   trace.string(), "--dump-state", state.string(), "--data-dir", data.string()}),
              0)
        << err;
    // 30 frames of waiting and the key's own frame make 31 / 60 = 0.517. The trace stamps the key
    // with the time before that frame, 0.500.
    EXPECT_EQ(readJson(state)["time"], 0.517);
    EXPECT_NE(read(trace).find("0.500 key ctrl+q\n"), std::string::npos) << read(trace);
}

TEST_F(ProgramTest, SecondsLimitTheRunWithOrWithoutAScript) {
    // --seconds cuts a longer script short and keeps the game running after a shorter one. Without
    // it the run ends with the script, and with neither of them no time passes at all.
    const struct {
        const char* script; // null: none
        const char* seconds;
        double time;
    } cases[] = {
        {nullptr, "0.5", 0.5},          {"wait 2\n", "0.5", 0.5}, {"wait 0.25\n", "0.5", 0.5},
        {"wait 0.25\n", nullptr, 0.25}, {nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.script ? c.script : "-") << " / " << (c.seconds ? c.seconds : "-"));
        std::vector<std::string> args = {"--dump-state", (dir / "s.json").string(),
                                         "--data-dir",   data.string(),
                                         "--mode",       "drop",
                                         "--seed",       "7"};
        if (c.script) args.insert(args.end(), {"--script", file("s.txt", c.script)});
        if (c.seconds) args.insert(args.end(), {"--seconds", c.seconds});
        ASSERT_EQ(run(args), 0) << err;
        EXPECT_EQ(readJson(dir / "s.json")["time"], c.time);
        // The entry point gets the mode as a number, and "drop" is 2. The seed arrives unchanged.
        EXPECT_EQ(launches.startMode, 2);
        EXPECT_EQ(launches.seed, 7u);
    }
}

// The script is read as the game runs, one line at a time: a script of a million lines needs no
// more memory than one of a thousand, from a file or from standard input (which is copied to a
// temporary file to be read twice). Each runs in a child process, whose peak size the kernel
// reports.
TEST_F(ProgramTest, ScriptMemoryStaysFlatWhateverItsLength) {
    // Returns the peak memory of one child run, or -1 if the child could not be started or waited
    // for. The script alternates comments with waits of no length, so its cost is in reading and
    // not in frames played.
    auto peakKiB = [&](int lines, bool fromStandardInput) -> long {
        const fs::path script = dir / ("lines-" + std::to_string(lines) + ".txt");
        {
            std::ofstream out(script);
            for (int i = 0; i < lines; ++i)
                out << (i % 2 ? "wait 0\n" : "# a comment\n");
            out << "dump " << (dir / "end.json").string() << "\n";
        }
        // Left over from the previous call, this file would hide a script that stopped before its
        // last line, the dump.
        fs::remove(dir / "end.json");
        const pid_t child = ::fork();
        // The child leaves through _exit on each path, so it never returns into the test framework
        // or runs the fixture's cleanup, which would delete the folder the parent still uses.
        // Status 3 marks a failed redirection of standard input.
        if (child == 0) {
            if (fromStandardInput) {
                const int fd = ::open(script.c_str(), O_RDONLY);
                if (fd < 0 || ::dup2(fd, 0) < 0) ::_exit(3);
            }
            ProbeLaunches probe;
            const std::string from = fromStandardInput ? "-" : script.string();
            ::_exit(runProgram({"--headless", "--script", from, "--data-dir", data.string()},
                               probeGame(probe)));
        }
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child, so an earlier, larger run cannot leak into
        // the figure.
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
        EXPECT_TRUE(fs::exists(dir / "end.json")) << "the script ran to its end";
        return usage.ru_maxrss;
    };
    for (const bool fromStandardInput : {false, true}) {
        SCOPED_TRACE(fromStandardInput ? "standard input" : "file");
        const long small = peakKiB(1000, fromStandardInput);
        const long large = peakKiB(1'100'000, fromStandardInput);
        ASSERT_GT(small, 0);
        // The larger script has 1100 times as many lines, yet may add less than 16 MiB.
        EXPECT_LT(large - small, 16 * 1024) << small << " KiB, then " << large << " KiB";
    }
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Reads four bytes, highest first: 0, 0, 0, 150 gives 150. The cast matters where char is
    // signed, as the byte 150 would otherwise be read as -106.
    auto word = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // Width starts at byte 16 and height at byte 20, so 24 bytes are needed before word() may
    // index them. Anything shorter or without the PNG mark gives 0 by 0, which matches no expected
    // size.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    return {word(16), word(20)};
}

TEST_F(ProgramTest, ScreenshotsHaveTheVisibleSize) {
    const fs::path atExit = dir / "exit.png", during = dir / "during.png";
    const std::string script = file("shot.txt", "wait 0.1\nscreenshot " + during.string() + "\n");
    ASSERT_EQ(run({"--size", "100x150", "--script", script, "--screenshot", atExit.string(),
                   "--data-dir", data.string()}),
              0)
        << err;
    EXPECT_EQ(pngSize(read(atExit)), std::make_pair(100, 150));
    EXPECT_EQ(pngSize(read(during)), std::make_pair(100, 150));

    // An output the script asks for that cannot be written fails the run, which still ends.
    const std::string bad = file("bad.txt", "screenshot /no/such/folder/x.png\nwait 0.1\n");
    // The same missing folder given to --screenshot is refused with status 2 before launch; named
    // inside a script it makes the run end with 1.
    EXPECT_EQ(run({"--script", bad, "--data-dir", data.string()}), 1);
    EXPECT_NE(err.find("/no/such/folder/x.png"), std::string::npos) << err;
}

} // namespace
} // namespace desktop::testing
