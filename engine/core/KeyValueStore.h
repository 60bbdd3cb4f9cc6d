#pragma once
// The persistent key-value store: ints and bools by key, kept in one file in a folder.
//
// Durability: set* changes memory only; flush() writes the whole table to a temporary file in
// the same folder, syncs it, renames it over the store file and syncs the folder, keeping the
// previous file as a fallback generation. Once flush returns true, the values survive the
// process being killed. A kill or a full disk during flush leaves the old or the new content.
// Reading: a missing file is an empty store. A file that is corrupt (bad header, version or
// checksum) or unreadable is moved aside as "<file>.corrupt" for inspection, one warning is
// logged, and the previous generation is used (or an empty store); saving keeps working.
// Writes and flushes are traced ("store set KEY VALUE", "store flush").

#include <map>
#include <string>

namespace qe {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    // The folder of the store file; created if missing. Reloads from that folder.
    void setFolder(const std::string& folder);
    const std::string& folder() const { return m_folder; }

    int getInt(const std::string& key, int defaultValue);
    bool getBool(const std::string& key, bool defaultValue);
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    // False if the write failed (the in-memory values are kept; a later flush retries).
    bool flush();

    static constexpr const char* kFileName = "store.kv";

private:
    KeyValueStore() = default;
    void load();
    std::string m_folder;
    std::map<std::string, std::string> m_values; // "i:<int>" or "b:<0|1>"
    bool m_loaded = false;
};

} // namespace qe
