#include "engine/core/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace qe {

namespace {

constexpr const char* kTag = "store";
constexpr std::string_view kHeader = "quarvos-kv 1\n";
constexpr std::string_view kHeaderStem = "quarvos-kv ";
constexpr std::string_view kChecksumPrefix = "crc32 ";

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

std::string errorText() {
    return std::strerror(errno);
}

std::string escapedKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool isValidKey(const std::string& key) {
    return key.find_first_of("\t\n\r") == key.npos;
}

using Values = std::map<std::string, std::string>;

// One line "KEY\tTYPE\tVALUE" into values; false if it is not such a line or repeats a key.
bool parseLine(std::string_view line, Values& values) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
    if (tab2 == line.npos || line.find('\t', tab2 + 1) != line.npos) return false;
    const std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
    if (type != "int" && type != "bool") return false;
    std::string value = type == "int" ? "i:" : "b:";
    value += line.substr(tab2 + 1);
    return values.emplace(std::string(line.substr(0, tab1)), std::move(value)).second;
}

// The values in a store file's text, or why the text is not a store file.
struct Parsed {
    std::optional<Values> values;
    std::string problem;
};

Parsed parse(std::string_view text) {
    if (text.empty()) return {{}, "empty file"};
    if (!text.starts_with(kHeader)) {
        return {{}, text.starts_with(kHeaderStem) ? "unsupported version" : "not a store file"};
    }
    if (text.back() != '\n') return {{}, "truncated"};
    const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
    std::uint32_t stored = 0;
    const std::string_view hex =
        last.starts_with(kChecksumPrefix) ? last.substr(kChecksumPrefix.size()) : "";
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16);
    if (hex.size() != 8 || error != std::errc() || end != hex.data() + hex.size()) {
        return {{}, "no checksum line"};
    }
    const std::string_view body = text.substr(0, lastStart);
    if (KeyValueStore::checksum(body) != stored) return {{}, "checksum mismatch"};

    Values values;
    std::size_t lineNumber = 1;
    for (std::size_t pos = kHeader.size(); pos < body.size();) {
        const std::size_t newline = body.find('\n', pos);
        ++lineNumber;
        if (!parseLine(body.substr(pos, newline - pos), values)) {
            return {{}, "bad line " + std::to_string(lineNumber)};
        }
        pos = newline + 1;
    }
    return {std::move(values), {}};
}

enum class FileState { Missing, Read, Unreadable };

FileState readFile(const std::string& path, std::string& text, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FileState::Missing;
        problem = "cannot open: " + errorText();
        return FileState::Unreadable;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            problem = "cannot read: " + errorText();
            ::close(fd);
            return FileState::Unreadable;
        }
    }
    ::close(fd);
    return FileState::Read;
}

// Writes and syncs the whole text; an empty result means success, else what failed.
std::string writeSynced(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + path + ": " + errorText();
    std::string problem;
    for (std::size_t done = 0; done < text.size() && problem.empty();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            problem = "cannot write " + path + ": " + errorText();
        }
    }
    if (problem.empty() && ::fsync(fd) != 0) problem = "cannot sync " + path + ": " + errorText();
    if (::close(fd) != 0 && problem.empty()) problem = "cannot close " + path + ": " + errorText();
    return problem;
}

// Makes the renames in the folder durable. File systems that cannot sync a folder say EINVAL.
std::string syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder " + folder + ": " + errorText();
    std::string problem;
    if (::fsync(fd) != 0 && errno != EINVAL) problem = "cannot sync " + folder + ": " + errorText();
    ::close(fd);
    return problem;
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

std::uint32_t KeyValueStore::checksum(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string KeyValueStore::path(std::string_view suffix) const {
    std::string p = m_folder;
    if (p.back() != '/') p += '/';
    p += kFileName;
    p += suffix;
    return p;
}

bool KeyValueStore::hasFolder() {
    if (!m_folder.empty()) return true;
    if (!m_warnedNoFolder) {
        m_warnedNoFolder = true;
        log(LogPriority::Warn, kTag, "no store folder set: values are kept in memory only");
    }
    return false;
}

void KeyValueStore::setFolder(const std::string& folder) {
    m_folder = folder;
    m_warnedNoFolder = false;
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            log(LogPriority::Warn, kTag, "cannot create store folder %s: %s", folder.c_str(),
                error.message().c_str());
        }
    }
    load();
}

void KeyValueStore::load() {
    m_values.clear();
    m_currentIsGood = false;
    if (m_folder.empty()) return;
    // The current file first; the previous generation covers a current one that is bad or gone.
    for (const std::string_view suffix : {"", ".prev"}) {
        const std::string file = path(suffix);
        std::string text, problem;
        const FileState state = readFile(file, text, problem);
        if (state == FileState::Missing) continue;
        Parsed parsed;
        if (state == FileState::Read)
            parsed = parse(text);
        else
            parsed.problem = problem;
        if (parsed.values) {
            m_values = std::move(*parsed.values);
            m_currentIsGood = suffix.empty();
            return;
        }
        const std::string aside = file + ".corrupt";
        std::error_code ignored; // an older file set aside, which rename cannot replace if a folder
        std::filesystem::remove_all(aside, ignored);
        const bool moved = ::rename(file.c_str(), aside.c_str()) == 0;
        log(LogPriority::Warn, kTag, "store file %s is unusable (%s); %s%s", file.c_str(),
            parsed.problem.c_str(), moved ? "moved aside to " : "cannot move it aside: ",
            moved ? aside.c_str() : errorText().c_str());
    }
}

std::string_view KeyValueStore::valueOf(const std::string& key, char type) {
    hasFolder();
    const auto it = m_values.find(key);
    if (it == m_values.end() || it->second[0] != type) return {};
    return std::string_view(it->second).substr(2);
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
    const std::string_view text = valueOf(key, 'i');
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
    return whole ? value : defaultValue;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
    const std::string_view text = valueOf(key, 'b');
    return text == "true" ? true : text == "false" ? false : defaultValue;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, "i:" + std::to_string(value));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, value ? "b:true" : "b:false");
}

void KeyValueStore::set(const std::string& key, std::string value) {
    hasFolder();
    if (!isValidKey(key)) {
        log(LogPriority::Warn, kTag, "refused key \"%s\": keys cannot hold tabs or line breaks",
            escapedKey(key).c_str());
        return;
    }
    trace("store", "set " + key + " " + value.substr(2));
    m_values[key] = std::move(value);
}

bool KeyValueStore::flush() {
    trace("store", "flush");
    if (!hasFolder()) return false;
    std::string text(kHeader);
    for (const auto& [key, value] : m_values) {
        text += key;
        text += value[0] == 'i' ? "\tint\t" : "\tbool\t";
        text.append(value, 2);
        text += '\n';
    }
    char checksumLine[24];
    std::snprintf(checksumLine, sizeof checksumLine, "crc32 %08x\n",
                  static_cast<unsigned>(checksum(text)));
    text += checksumLine;

    const std::string current = path(""), previous = path(".prev"), temporary = path(".tmp");
    auto fail = [&](const std::string& problem) {
        ::unlink(temporary.c_str());
        log(LogPriority::Warn, kTag, "flush failed, the store file is unchanged: %s",
            problem.c_str());
        return false;
    };
    if (std::string problem = writeSynced(temporary, text); !problem.empty()) return fail(problem);
    // Keep the current generation as ".prev". A hard link leaves the current file in place, so a
    // complete store file exists at every instant; where links are not supported, a rename
    // leaves ".prev" as that complete file until the new one is in place.
    if (m_currentIsGood) {
        ::unlink(previous.c_str());
        if (::link(current.c_str(), previous.c_str()) != 0) {
            // Once moved, the current file is gone until the rename below puts the new one there.
            m_currentIsGood = ::rename(current.c_str(), previous.c_str()) != 0;
        }
    }
    if (::rename(temporary.c_str(), current.c_str()) != 0) {
        return fail("cannot rename " + temporary + " to " + current + ": " + errorText());
    }
    m_currentIsGood = true;
    if (std::string problem = syncFolder(m_folder); !problem.empty()) {
        log(LogPriority::Warn, kTag, "flush may not survive a power loss: %s", problem.c_str());
        return false;
    }
    return true;
}

} // namespace qe
