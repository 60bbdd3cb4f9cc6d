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
//
// Files in the folder: "store.kv" (current), "store.kv.prev" (the generation before it),
// "store.kv.tmp" (being written), "<file>.corrupt" (the last bad file set aside). Format, text:
//   quarvos-kv 1
//   KEY<tab>int<tab>DECIMAL            one line per key, sorted by key
//   KEY<tab>bool<tab>true|false
//   crc32 HHHHHHHH                     CRC-32 (checksum()) of every byte before this line, hex
// A value that does not parse as its type reads as the default; a key of the other type too.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace qe {

class KeyValueStore {
public:
    static KeyValueStore& instance();

    // The folder of the store file; created if missing. Replaces the values in memory with the
    // folder's (unflushed values are dropped). Until a folder is set, or after setFolder(""),
    // the store is kept in memory only: one warning, and flush returns false.
    void setFolder(const std::string& folder);
    const std::string& folder() const { return m_folder; }

    int getInt(const std::string& key, int defaultValue);
    bool getBool(const std::string& key, bool defaultValue);
    // Keys containing a tab, CR or newline are refused with a warning.
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    // False if the write failed (the in-memory values are kept; a later flush retries).
    bool flush();

    // CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320).
    static std::uint32_t checksum(std::string_view bytes);

    static constexpr const char* kFileName = "store.kv";

private:
    KeyValueStore() = default;
    void load();
    void set(const std::string& key, std::string value);
    // The text after "<type>:" of the key's value, empty if absent or of another type.
    std::string_view valueOf(const std::string& key, char type);
    bool hasFolder();
    std::string path(std::string_view suffix) const;
    std::string m_folder;
    std::map<std::string, std::string> m_values; // "i:<decimal>" or "b:<true|false>", as read
    // The store file holds a generation read or written by us, to be kept as ".prev" on flush.
    bool m_currentIsGood = false;
    bool m_warnedNoFolder = false;
};

} // namespace qe
