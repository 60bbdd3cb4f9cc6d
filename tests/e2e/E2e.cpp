/*
 * Starts the built program as a child process and turns the files it leaves behind into an E2eRun
 * that tests can query. A run goes through a temporary folder: the script is written there, the
 * child's output and dumps land there, and they are parsed once the child has ended. Problems with
 * the harness itself are reported as test failures, while the returned run keeps its defaults for
 * whatever could not be read. The remaining helpers read files, JSON, PNG sizes and stored values
 * for the same tests.
 */
#include "tests/e2e/E2e.h"

#include "engine/core/KeyValueStore.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;

// Splits a line into time, kind and the rest, so a detail keeps its inner spaces: "1.500 key
// return" gives 1.5, "key" and "return". With nothing after the kind, the last getline fails and
// detail stays empty.
std::vector<TraceLine> parseTrace(const std::string& text) {
    std::vector<TraceLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        TraceLine t;
        std::istringstream words(line);
        words >> t.time >> t.kind;
        std::getline(words >> std::ws, t.detail);
        lines.push_back(std::move(t));
    }
    return lines;
}

// The exit status, or -1 for a program that a signal ended (into signal) or that ran too long
// and was killed (timedOut).
int waitFor(pid_t pid, double timeoutSeconds, int& signal, bool& timedOut) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    timedOut = false;
    // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to check the
    // deadline between polls. The blocking waitpid after the kill reaps the child, so no zombie is
    // left.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // The child may exit normally between the last poll and the kill, so timedOut is checked too
    // and a late run still gives -1.
    return WIFEXITED(status) && !timedOut ? WEXITSTATUS(status) : -1;
}

// Only the variable's presence counts: a value of 0 keeps the folders as well.
bool keepFolders() {
    return std::getenv("QUARVOS_E2E_KEEP") != nullptr;
}

// A new folder under the system's temporary folder, empty (and a test failure) if it cannot be
// made.
fs::path makeTempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) return pattern;
    ADD_FAILURE() << "cannot make a temporary folder";
    return {};
}

} // namespace

std::vector<TraceLine> E2eRun::linesOfKind(std::string_view kind) const {
    std::vector<TraceLine> out;
    for (const TraceLine& t : trace)
        if (t.kind == kind) out.push_back(t);
    return out;
}

std::vector<std::string> E2eRun::detailsOfKind(std::string_view kind) const {
    std::vector<std::string> out;
    for (const TraceLine& t : linesOfKind(kind))
        out.push_back(t.detail);
    return out;
}

std::size_t E2eRun::countDetail(std::string_view kind, std::string_view detail) const {
    return static_cast<std::size_t>(
        std::count_if(trace.begin(), trace.end(),
                      [&](const TraceLine& t) { return t.kind == kind && t.detail == detail; }));
}

double E2eRun::firstTime(std::string_view kind, std::string_view detail) const {
    for (const TraceLine& t : trace)
        if (t.kind == kind && t.detail == detail) return t.time;
    return -1;
}

E2eRun run(const std::string& script, std::vector<std::string> extraArgs, double timeoutSeconds,
           std::vector<std::string> launcher) {
    E2eRun r;
    r.dir = makeTempFolder("quarvos-e2e");
    if (r.dir.empty()) return r;
    // A shared_ptr made with a deleter calls it even for a null pointer, so this one serves purely
    // as a counter shared by the copies of the run. The lambda holds its own copy of dir because
    // it may outlive this E2eRun, and the error_code keeps a failed removal from throwing.
    r.keepAlive = std::shared_ptr<void>(nullptr, [dir = r.dir, keep = keepFolders()](void*) {
        std::error_code ec;
        if (!keep) fs::remove_all(dir, ec);
    });
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the child starts.
    std::ofstream(r.dir / "script.txt") << script;

    std::vector<std::string> args = std::move(launcher);
    args.insert(args.end(),
                {QUARVOS_EXE, "--headless", "--script", (r.dir / "script.txt").string(), "--trace",
                 (r.dir / "trace.txt").string(), "--dump-state", (r.dir / "state.json").string()});
    // When the caller names a data folder, dataDir() still points into r.dir, not at the folder
    // the program used.
    if (std::ranges::find(extraArgs, "--data-dir") == extraArgs.end())
        args.insert(args.end(), {"--data-dir", r.dataDir().string()});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string out = (r.dir / "stdout.txt").string(), err = (r.dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Output goes to files, not pipes: nothing reads while the child runs, and a full pipe would
    // block it until the timeout.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // The p variant searches PATH, so a launcher can be given by its bare name, such as "strace".
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return r;
    }
    bool timedOut = false;
    r.exitCode = waitFor(pid, timeoutSeconds, r.signal, timedOut);
    // Under a launcher, a death by a signal may be what the case asked for.
    if (timedOut || (r.exitCode == -1 && args.front() == QUARVOS_EXE))
        ADD_FAILURE() << argv[0] << " did not exit by itself in " << r.dir;

    r.stderrText = readFile(err);
    r.trace = parseTrace(readFile(r.dir / "trace.txt"));
    const std::string state = readFile(r.dir / "state.json");
    if (!state.empty()) {
        // With exceptions off, a parse error yields a discarded value; it is swapped for null so
        // that callers have one "no state" value to test for.
        r.state = nlohmann::json::parse(state, nullptr, false);
        if (r.state.is_discarded()) {
            ADD_FAILURE() << "the state JSON does not parse:\n" << state;
            r.state = nullptr;
        }
    }
    return r;
}

fs::path builtAssets() {
    return fs::path(QUARVOS_EXE).parent_path() / "assets";
}

// The casts drop any fraction and keep to_string from printing decimals: 640 and 1136 give
// "640x1136", not "640.000000x1136.000000".
std::vector<std::string> modeArgs(const std::string& mode, unsigned seed, float w, float h) {
    return {
        "--mode", mode,
        "--seed", std::to_string(seed),
        "--size", std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h))};
}

void expectNothingMissing(const E2eRun& run) {
    for (const TraceLine& t : run.linesOfKind("missing"))
        ADD_FAILURE() << "missing file at " << t.time << " s: " << t.detail;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

DumpDir::DumpDir() : path(makeTempFolder("quarvos-dumps")) {}

DumpDir::~DumpDir() {
    std::error_code ignored;
    if (!path.empty() && !keepFolders()) fs::remove_all(path, ignored);
}

// The store is one instance for the whole test process, so its folder is switched just for this
// read. A stored -1 looks the same as a missing key.
int storedInt(const std::filesystem::path& dataDir, const std::string& key) {
    qe::KeyValueStore& store = qe::KeyValueStore::instance();
    store.setFolder(dataDir.string());
    const int value = store.getInt(key, -1);
    store.setFolder("");
    return value;
}

// A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, which
// puts the width at byte 16 and the height at 20. Both end within the 24 bytes checked for here.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    auto word = [&](std::size_t at) {
        int v = 0;
        // Big-endian, so bytes 00 00 02 80 give 2 * 256 + 128 = 640. Without the unsigned cast,
        // 0x80 could turn negative and its sign bits would overwrite the higher bytes.
        for (std::size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

} // namespace e2e
