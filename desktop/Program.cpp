/*
 * Runs the program from its arguments to its exit status. Options, script, output folders and
 * trace are checked first, each failure ending the run before a backend exists. Then the backend,
 * asset root, store folder and trace sink are set up, in that order, because the game's start and
 * the Driver's loop work on top of them. After the loop the requested outputs are written while
 * the engine still stands, and then the game, the engine and the trace are taken down in turn.
 */
#include "desktop/Program.h"

#include "desktop/Driver.h"
#include "desktop/Options.h"
#include "desktop/Paths.h"
#include "desktop/ScriptFile.h"
#include "desktop/TraceWriter.h"
#include "desktop/WindowFile.h"
#include "engine/core/Assets.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Texture.h"
#include "engine/core/Trace.h"
#include "engine/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <variant>

namespace desktop {

namespace {

namespace fs = std::filesystem;

// Drawn with the icon theme from the logo's art.
constexpr const char* kWindowIcon = "icon.png";

// The checks on the command line's files that need no game: the reason for the first bad one.
std::string checkFiles(const Options& o) {
    // The overloads taking an error_code report trouble through ec instead of throwing. A data
    // folder that does not exist passes; only an existing path that is something else is refused.
    std::error_code ec;
    if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
        return "quarvos: --data-dir " + o.dataDir + " is not a folder";
    for (const std::string* output : {&o.dumpState, &o.screenshot}) {
        if (output->empty()) continue;
        // A bare file name such as "state.json" has an empty parent path and means the current
        // folder, so there is nothing to look up.
        const fs::path folder = fs::path(*output).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return "quarvos: cannot write " + *output + ": no folder " + folder.string();
    }
    return {};
}

// Standard error gets Info and above, unless QUARVOS_LOG names another priority or --verbose
// asks for debug lines.
void setUpLog(bool verbose) {
    qe::LogPriority minimum = qe::LogPriority::Info;
    if (const char* asked = std::getenv("QUARVOS_LOG"); asked && *asked) {
        // An unknown name leaves the minimum at Info and is only warned about, so a mistyped
        // variable does not stop the game.
        if (const auto named = qe::logPriorityNamed(asked))
            minimum = *named;
        else
            qe::log(qe::LogPriority::Warn, "desktop",
                    "QUARVOS_LOG=%s is no priority (verbose, debug, info, warn, error)", asked);
    }
    // Taking the lower of the two means --verbose can only add output: it brings "error" down to
    // Debug but leaves "verbose" as it is.
    if (verbose) minimum = std::min(minimum, qe::LogPriority::Debug);
    qe::setMinimumLogPriority(minimum);
}

// Leaves the engine without scenes, pictures or backend, in the order that lets each part
// hand its resources back to the one below.
void tearDown(std::unique_ptr<qe::sdl::SdlBackend>& backend) {
    qe::Director::instance().reset();
    qe::AutoreleasePool::instance().drain();
    qe::TextureCache::instance().clear();
    // The engine holds a plain pointer to the backend, so it is cleared before the object it
    // points to is destroyed.
    qe::setBackend(nullptr);
    backend.reset();
}

} // namespace

int runProgram(const std::vector<std::string>& args, const GameEntry& game) {
    auto parsed = parseOptions(args);
    if (const auto* exit = std::get_if<OptionsExit>(&parsed)) {
        (exit->status == 0 ? std::cout : std::cerr) << exit->text << '\n';
        return exit->status;
    }
    // A reference into parsed, which the Driver keeps as well, so parsed has to stay unchanged
    // until the run is over.
    const Options& options = std::get<Options>(parsed);
    setUpLog(options.verbose);

    std::string error;
    std::unique_ptr<ScriptFile> script;
    if (!options.script.empty()) {
        script = ScriptFile::open(options.script, error);
        if (!script || !script->check(error)) {
            std::cerr << error << '\n';
            return 2;
        }
    }
    if (const std::string bad = checkFiles(options); !bad.empty()) {
        std::cerr << bad << '\n';
        return 2;
    }
    std::unique_ptr<TraceWriter> trace;
    // Opened after the other checks, so a run that they refuse never gets as far as opening the
    // trace file.
    if (!options.trace.empty() &&
        !(trace = TraceWriter::open(options.trace, error, !options.headless))) {
        std::cerr << error << '\n';
        return 2;
    }

    const std::string dataFolder =
        options.dataDir.empty() ? qe::sdl::preferencePath("quarvos") : options.dataDir;
    // A window of the player's own size goes back where it was; a size asked for is a one-off.
    const bool remembersWindow = !options.headless && !options.size && !dataFolder.empty();
    qe::sdl::setWindowClass(QUARVOS_APP_ID);
    auto backend =
        qe::sdl::SdlBackend::create({options.headless, options.size,
                                     remembersWindow ? readWindowFile(dataFolder) : std::nullopt},
                                    error);
    // A plain return is enough here, as the engine has not been given a backend yet and there is
    // nothing to tear down.
    if (!backend) {
        std::cerr << "quarvos: " << error << '\n';
        return 1;
    }
    qe::setBackend(backend.get());
    qe::Assets::setRoot(options.assets.empty() ? findAssetFolder(qe::sdl::programFolder()).string()
                                               : options.assets);
    // The asset root has to be set by now for the icon's path to resolve. A missing icon is
    // reported and the run goes on.
    if (!backend->setWindowIcon(qe::Assets::fullPath(kWindowIcon)))
        qe::Assets::reportUnusable(kWindowIcon);
    qe::KeyValueStore::instance().setFolder(dataFolder);
    if (trace) {
        // Installed before the game starts, so that events from its start are traced too. The sink
        // refers to the local trace and stamps each event with the director's total time.
        qe::setTraceSink([&trace](std::string_view kind, std::string_view detail) {
            trace->write(qe::Director::instance().totalTime(), kind, detail);
        });
    }

    game.start(options.startMode, launchSeed(options), options.language);
    CommandSource commands;
    // The script is captured by reference and outlives the driver, being declared earlier. Without
    // a script, commands stays empty, which the runner takes as no script.
    if (script) commands = [&script] { return script->next(); };
    Driver driver(*backend, options, std::move(commands), game.globals);
    int status = 0;
    if (!driver.run(error)) {
        std::cerr << error << '\n';
        status = 1;
    } else {
        // One failed output does not stop the next from being tried; each only sets the status to
        // 1.
        if (!options.dumpState.empty() && !driver.writeState(options.dumpState)) status = 1;
        if (!options.screenshot.empty() && !driver.writeScreenshot(options.screenshot)) status = 1;
        if (driver.scriptOutputFailed()) status = 1;
    }
    // Done after a failed run as well, and before tearDown, since the placement is asked of the
    // live backend.
    if (remembersWindow) writeWindowFile(dataFolder, *backend->windowPlacement());
    game.shutdown();
    tearDown(backend);
    // Removed only after the teardown, so events raised during it still reach the trace, and
    // before close, so that none arrives at a closed file.
    qe::setTraceSink({});
    if (trace && !trace->close()) {
        std::cerr << "quarvos: cannot write the trace " << options.trace << '\n';
        status = 1;
    }
    return status;
}

} // namespace desktop
