#pragma once
// The persistent key-value store: ints, bools and one-line texts by key, kept in one file in a
// folder. The game's settings and best scores are the process-wide instance() in "store.kv";
// other files of the data folder (a saved game) are stores of their own under their own name.
//
// Durability: set* changes memory only; flush() writes the whole table to a temporary file of
// its own in the same folder, syncs it, renames it over the store file and syncs the folder,
// keeping the previous file as a fallback generation. Once flush returns true, the values
// survive the process being killed. A kill, a full disk or any failed call during flush leaves
// the old or the new content, never a mix and never nothing: one warning, flush returns false,
// the values stay in memory and the next flush tries again. Failing to keep the previous
// generation costs only that copy: ".prev" stays the older generation it was, one warning, and
// the new table is still written.
//
// Two programs on one folder: flush holds the store file's advisory lock (flock on
// "store.kv.lock") and, under it, reads the store file again and merges it into memory before
// writing: every key this program has not set or erased since its last save takes the file's
// value, then the merge hook settles the keys both may have changed. So neither undoes what
// the other saved. Where the lock cannot be had (no locks on that file system, or a holder
// stuck for kLockWait), the save goes on without it, told once per folder.
//
// Reading: a missing file is an empty store. Only regular files are read, opened without
// blocking and at most kMaxFileSize bytes of them, so a stray pipe or device cannot hang or
// exhaust the game.
// - A file that is damaged (bad header, version or checksum, a bad line, too large, not a
//   regular file) is moved aside as "<file>.corrupt" for inspection, one warning is logged, and
//   the previous generation is used (or an empty store); saving keeps working.
// - A file that exists but cannot be read now (open or read fails, e.g. EIO, EACCES, EMFILE) is
//   not damaged: it is read again up to kReadAttempts times. If a later attempt works, one
//   warning and all is well. If none does, one warning, the file is left as it is, the game
//   plays on with the previous generation's values (or none), and nothing is written until a
//   later launch can read it, so an older table never replaces it.
// - A value that does not parse as its type (an int out of range, "+5", " 5", "1e9", a bool
//   where an int belongs...) reads as the previous generation's value of that key if that one
//   is good, else as the default: one warning per key, naming it and the value used.
// Writes and flushes are traced ("store set KEY VALUE", "store flush").
//
// Files in the folder: "store.kv" (current), "store.kv.prev" (the generation before it),
// "store.kv.lock" (the lock, empty), "store.kv.tmp.<pid>" and "store.kv.tmp.<pid>.prev" (being
// written by that process; those of a killed save are removed by the first save after
// setFolder that holds the lock), "<file>.corrupt" (the last bad file set aside). Format, text:
//   quarvos-kv 1
//   KEY<tab>int<tab>DECIMAL            one line per key, sorted by key; DECIMAL: [-]digits
//   KEY<tab>bool<tab>true|false
//   KEY<tab>str<tab>TEXT               TEXT: any bytes but tab, CR and newline
//   crc32 hhhhhhhh                     CRC-32 (checksum()) of every byte before this line, hex

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qe {

class FileSystem;

class KeyValueStore {
public:
    static KeyValueStore& instance();
    // A store of its own in the file of that name (the instance's is kFileName, with
    // ".prev", ".lock", ".tmp.<pid>" and ".corrupt" beside it alike). Untraced stores write no
    // trace lines.
    explicit KeyValueStore(std::string fileName, bool traced = true);

    // The folder of the store file; created if missing. Replaces the values in memory with the
    // folder's (unflushed values are dropped). Until a folder is set, or after setFolder(""),
    // the store is kept in memory only: one warning, and flush returns false.
    void setFolder(const std::string& folder);
    const std::string& folder() const { return m_folder; }

    int getInt(const std::string& key, int defaultValue);
    bool getBool(const std::string& key, bool defaultValue);
    std::string getString(const std::string& key, const std::string& defaultValue);
    // Keys containing a tab, CR or newline are refused with a warning; so are such texts.
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);
    // Drops the key (nothing if it is not there).
    void erase(const std::string& key);
    bool contains(const std::string& key);
    // False if the write failed or is held off (the in-memory values are kept).
    bool flush();
    // Called after every flush that put a new store file in place, e.g. to copy the folder to
    // storage the process does not see (a browser's). Empty: none.
    void setFlushHook(std::function<void()> hook) { m_flushHook = std::move(hook); }
    const std::function<void()>& flushHook() const { return m_flushHook; }

    // The values of a store file's text by key, each "i:", "b:" or "s:" and the text written, or
    // nullopt with the reason in problem. Values are not checked here (getInt and getBool do).
    using Values = std::map<std::string, std::string>;
    static std::optional<Values> parse(std::string_view text, std::string& problem);
    // The int a table holds for key, if it holds one that is good.
    static std::optional<int> intIn(const Values& table, const std::string& key);

    // Settles the keys that two programs saving to one folder may both have changed. Called in
    // every flush, with the folder locked and the table the store file holds then (perhaps this
    // program's own last save), after every key not set here since this program's last save
    // has taken that table's value; it sets (set*) what is to be written. Empty: for a key set
    // here, this program's value is written.
    void setMergeHook(std::function<void(const Values& onDisk)> hook) {
        m_mergeHook = std::move(hook);
    }

    // The calls the store makes go through this (tests fail or stop them); null restores the
    // real file system. Not owned; it must outlive its use.
    void setFileSystem(FileSystem* fileSystem);
    FileSystem& fileSystem() const { return *m_fs; }

    // CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320).
    static std::uint32_t checksum(std::string_view bytes);

    static constexpr const char* kFileName = "store.kv";
    static constexpr std::size_t kMaxFileSize = 1 << 20;
    static constexpr int kReadAttempts = 3;
    // How long a flush waits for another program's save to let go of the lock.
    static constexpr std::chrono::milliseconds kLockWait{2000};

private:
    void load();
    void set(const std::string& key, std::string value);
    // Takes what the store file holds now for keys not set here, then runs the merge hook.
    void merge(const Values& onDisk);
    // The text after "<type>:" of the key's value if it parses as that type; otherwise, for a
    // key that is present, the previous generation's good value (kept) or none (key dropped),
    // with one warning naming the key and what is used ("default" standing for defaultText).
    std::optional<std::string> goodValue(const std::string& key, char type,
                                         const std::string& defaultText);
    const Values& previousGeneration();
    bool hasFolder();
    std::string path(std::string_view suffix) const;

    FileSystem* m_fs;
    std::string m_fileName;
    bool m_traced;
    std::string m_folder;
    Values m_values;
    std::set<std::string> m_changed;  // keys set (or mended) here since the last save
    std::optional<Values> m_previous; // read when a bad value first needs it
    // The store file holds a generation read or written by us, so ".prev" is the one before it.
    bool m_currentIsGood = false;
    // A file could not be read now: nothing is written until a later launch reads it.
    bool m_holdWrites = false;
    bool m_warnedNoFolder = false;
    bool m_warnedNoLock = false;
    bool m_clearedTemporaries = false; // those of killed saves, once per folder
    std::function<void()> m_flushHook;
    std::function<void(const Values&)> m_mergeHook;
};

} // namespace qe
