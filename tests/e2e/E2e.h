#pragma once
// End-to-end support: runs the built program headless with a script and hands back what it
// produced, for GoogleTest cases in any test folder (see QuarvosE2e.cmake).
//
//   const e2e::E2eRun r = e2e::run("tap 320 700\nwait 1\n");
//   EXPECT_EQ(r.exitCode, 0);
//   EXPECT_EQ(r.state["scene"], "SelectScene");
//   e2e::expectNothingMissing(r);
//
// Every run gets a fresh temporary folder holding its script, trace, state JSON, standard
// output and error, and (unless extraArgs has --data-dir) the store's folder "data". The
// folder is removed when the last copy of the run is gone; set QUARVOS_E2E_KEEP=1 to keep it.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct TraceLine {
    double time = 0;
    std::string kind;
    std::string detail; // may be empty
};

struct E2eRun {
    int exitCode = -1; // -1 if the program did not exit by itself (killed, timed out)
    int signal = 0;    // the signal that ended it, 0 if it exited
    std::string stderrText;
    std::vector<TraceLine> trace;
    nlohmann::json state; // null if no state was written
    std::filesystem::path dir;
    std::filesystem::path dataDir() const { return dir / "data"; }

    std::vector<TraceLine> linesOfKind(std::string_view kind) const;
    // The details of the lines of one kind, in order.
    std::vector<std::string> detailsOfKind(std::string_view kind) const;
    // How many lines of a kind have this detail.
    std::size_t countDetail(std::string_view kind, std::string_view detail) const;
    // The time of the first line of a kind with this detail, -1 if there is none.
    double firstTime(std::string_view kind, std::string_view detail) const;

    std::shared_ptr<void> keepAlive; // removes dir at the end
};

// Runs `quarvos --headless --script <script> --trace ... --dump-state ... [--data-dir ...]`
// followed by extraArgs, and waits for it (at most timeoutSeconds, then it is killed). With a
// launcher (a command and its arguments, e.g. {"strace", "-f", ...}), that runs the program, and
// a run it ends by a signal is not a failure in itself.
E2eRun run(const std::string& script, std::vector<std::string> extraArgs = {},
           double timeoutSeconds = 120, std::vector<std::string> launcher = {});

// The folder of the built game's files, which the program uses without --assets.
std::filesystem::path builtAssets();

// The options that open a mode's start screen with srand(seed) on a visible size of w x h:
// "--mode <mode> --seed <seed> --size <w>x<h>".
std::vector<std::string> modeArgs(const std::string& mode, unsigned seed, float w, float h);

// Fails the current test once per "missing" trace line.
void expectNothingMissing(const E2eRun& run);

// A file's bytes, empty if it cannot be read.
std::string readFile(const std::filesystem::path& file);

// A JSON file, a discarded value if it is missing or does not parse (yet).
nlohmann::json readJson(const std::filesystem::path& file);

// A folder for the dumps a script writes along the way and any other file a case needs, removed
// at the end (kept with QUARVOS_E2E_KEEP=1, like the runs' folders).
class DumpDir {
public:
    DumpDir();
    ~DumpDir();
    DumpDir(const DumpDir&) = delete;
    DumpDir& operator=(const DumpDir&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }
    // The script line that dumps the state to "<name>.json", and that dump read back.
    std::string dump(const std::string& name) const {
        return "dump " + file(name + ".json") + '\n';
    }
    nlohmann::json read(const std::string& name) const { return readJson(file(name + ".json")); }

    std::filesystem::path path; // empty if it could not be made
};

// The int the store in dataDir holds for a key, read through the engine's own store; -1 if it
// holds none.
int storedInt(const std::filesystem::path& dataDir, const std::string& key);

// Width and height of a PNG file, {0, 0} if it is none.
std::pair<int, int> pngSize(const std::filesystem::path& file);

} // namespace e2e
