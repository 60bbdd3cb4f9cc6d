#include "app/SavedGame.h"

#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kTag = "savedgame";
constexpr const char* kKey = "game";

struct ModeStore {
    // Null while the game's store has no folder: the saved game is then kept in memory only
    // (the game's store has told about that already).
    std::unique_ptr<qe::KeyValueStore> store;
    std::string folder;
    // The text last written or read, so that an unchanged game is not written again.
    std::string text;
};

// Applies one change to the store file: the text, or none to drop the game.
void store(ModeStore& entry, const std::optional<std::string>& text) {
    if (text)
        entry.store->setString(kKey, *text);
    else
        entry.store->erase(kKey);
    entry.store->flush();
}

#ifdef __EMSCRIPTEN__
// The page has no threads, and its files are in memory until the page copies them out.
void submit(ModeStore& entry, std::optional<std::string> text) {
    store(entry, text);
}
void finish() {}
#else
// The file writes, off the frame: a thread of its own takes the latest change of each mode and
// writes it, so a sync that takes a slow disk's while never holds a frame up. Only the latest
// change of a mode waits: a newer one replaces it.
struct Writer {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::map<ModeStore*, std::optional<std::string>> jobs;
    bool busy = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !jobs.empty(); });
            auto job = jobs.extract(jobs.begin());
            busy = true;
            lock.unlock();
            store(*job.key(), job.mapped());
            lock.lock();
            busy = false;
            if (jobs.empty()) idle.notify_all();
        }
    }
};

void finish();

// The process's writer, started on first use. A child process made by fork gets one of its own:
// the parent's thread is not in it.
Writer& writer() {
    static Writer* current = nullptr;
    static pid_t owner = 0;
    if (!current || owner != ::getpid()) {
        // Never destroyed: it waits for work until the process ends (finish() first).
        current = new Writer;
        owner = ::getpid();
        current->thread = std::thread([w = current] { w->run(); });
        current->thread.detach();
        // Whatever ends the process normally waits for the last writes.
        std::atexit(finish);
    }
    return *current;
}

void submit(ModeStore& entry, std::optional<std::string> text) {
    Writer& w = writer();
    const std::lock_guard lock(w.mutex);
    w.jobs[&entry] = std::move(text);
    w.wake.notify_one();
}

void finish() {
    Writer& w = writer();
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&w] { return w.jobs.empty() && !w.busy; });
}
#endif

// The mode's store, in the folder of the game's store (opened again when that folder changed).
ModeStore& storeOf(const std::string& mode) {
    static std::map<std::string, ModeStore> stores;
    ModeStore& entry = stores[mode];
    const qe::KeyValueStore& main = qe::KeyValueStore::instance();
    // The game's file system (tests put faults in front of it) serves the saved games too.
    if (entry.store && &entry.store->fileSystem() != &main.fileSystem()) {
        finish();
        entry.store->setFileSystem(&main.fileSystem());
    }
    if (entry.folder == main.folder() && (entry.store || main.folder().empty())) return entry;
    finish();
    entry.folder = main.folder();
    entry.store.reset();
    entry.text.clear();
    if (entry.folder.empty()) return entry;
    entry.store = std::make_unique<qe::KeyValueStore>(savedGameFile(mode), false);
    entry.store->setFileSystem(&main.fileSystem());
    entry.store->setFlushHook(main.flushHook());
    entry.store->setFolder(entry.folder);
    entry.text = entry.store->getString(kKey, "");
    return entry;
}

// The envelope's mode object, or the problem with it.
std::optional<nlohmann::json> unwrap(const std::string& mode, const std::string& text,
                                     std::string& problem) {
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto version = saved.find("version");
    if (version == saved.end() || !version->is_number_integer() || *version != kSavedGameVersion) {
        problem = "unknown version";
        return std::nullopt;
    }
    const auto name = saved.find("mode");
    if (name == saved.end() || *name != mode) {
        problem = "saved by another mode";
        return std::nullopt;
    }
    const auto game = saved.find("game");
    if (game == saved.end() || !game->is_object()) {
        problem = "no game object";
        return std::nullopt;
    }
    return *game;
}

} // namespace

void finishSavedGameWrites() {
    finish();
}

std::string savedGameFile(const std::string& mode) {
    return "game-" + mode + ".kv";
}

bool hasSavedGame(const std::string& mode) {
    const ModeStore& entry = storeOf(mode);
    std::string problem;
    return !entry.text.empty() && unwrap(mode, entry.text, problem).has_value();
}

std::optional<nlohmann::json> readSavedGame(const std::string& mode) {
    ModeStore& entry = storeOf(mode);
    if (entry.text.empty()) return std::nullopt;
    std::string problem;
    std::optional<nlohmann::json> game = unwrap(mode, entry.text, problem);
    if (!game) setSavedGameAside(mode, problem);
    return game;
}

void writeSavedGame(const std::string& mode, const nlohmann::json& game) {
    ModeStore& entry = storeOf(mode);
    std::string text =
        nlohmann::json{{"version", kSavedGameVersion}, {"mode", mode}, {"game", game}}.dump();
    if (text == entry.text) return;
    qe::trace("savedgame", "write " + mode);
    if (entry.store) submit(entry, text);
    entry.text = std::move(text);
}

void dropSavedGame(const std::string& mode) {
    ModeStore& entry = storeOf(mode);
    if (entry.text.empty()) return;
    qe::trace("savedgame", "drop " + mode);
    if (entry.store) submit(entry, std::nullopt);
    entry.text.clear();
}

void setSavedGameAside(const std::string& mode, const std::string& problem) {
    ModeStore& entry = storeOf(mode);
    entry.text.clear();
    std::string path = entry.folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += savedGameFile(mode);
    qe::log(qe::LogPriority::Warn, kTag, "saved game %s cannot be played (%s): set aside",
            path.c_str(), problem.c_str());
    if (!entry.store) return;
    finish();
    qe::FileSystem& fs = qe::KeyValueStore::instance().fileSystem();
    for (const char* suffix : {"", ".prev"})
        fs.rename((path + suffix).c_str(), (path + suffix + ".corrupt").c_str());
    // Read again: nothing is left, and the next write starts a new file.
    entry.store->setFolder(entry.folder);
}
