#include "engine/core/KeyValueStore.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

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

std::string errorText(int error = errno) {
    return std::strerror(error);
}

// Text for a message: control bytes as \t \n \r or \xHH, cut after `limit` bytes.
std::string printable(std::string_view text, std::size_t limit = 64) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

bool isOneField(std::string_view text) {
    return text.find_first_of("\t\n\r") == text.npos;
}

using Values = KeyValueStore::Values;

// One line "KEY\tTYPE\tVALUE" into values; false if it is not such a line or repeats a key.
bool parseLine(std::string_view line, Values& values) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
    if (tab2 == line.npos || line.find('\t', tab2 + 1) != line.npos) return false;
    const std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
    if (type != "int" && type != "bool" && type != "str") return false;
    std::string value = type == "int" ? "i:" : type == "bool" ? "b:" : "s:";
    value += line.substr(tab2 + 1);
    return values.emplace(std::string(line.substr(0, tab1)), std::move(value)).second;
}

// A stored int: [-]digits within int's range, nothing around it.
std::optional<int> intOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

// The type's name in a store file and in warnings.
const char* typeName(char type) {
    return type == 'i' ? "int" : type == 'b' ? "bool" : "str";
}

bool isGood(std::string_view value, char type) {
    if (value.size() < 2 || value[0] != type) return false;
    const std::string_view text = value.substr(2);
    switch (type) {
    case 'i':
        return intOf(text).has_value();
    case 'b':
        return text == "true" || text == "false";
    default:
        return true;
    }
}

// What reading one file found.
struct FileRead {
    enum class State {
        Missing,    // no such file (or no such folder)
        Read,       // text holds it whole
        Damaged,    // there is something, but not a store file we could have written
        Unreadable, // it may be fine, but could not be read this time
    };
    State state = State::Missing;
    std::string text, problem;
};

// Reads a regular file of at most KeyValueStore::kMaxFileSize bytes, without blocking on
// whatever else may be there.
FileRead readOnce(FileSystem& fs, const std::string& path) {
    using State = FileRead::State;
    FileRead r;
    const int fd = fs.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return r;
        // ENXIO: a socket or a device without a driver; ELOOP: a loop of symbolic links.
        r.state = error == ENXIO || error == ELOOP ? State::Damaged : State::Unreadable;
        r.problem = "cannot open: " + errorText(error);
        return r;
    }
    struct stat info {};
    if (fs.fstat(fd, &info) != 0) {
        r.state = State::Unreadable;
        r.problem = "cannot inspect: " + errorText();
    } else if (!S_ISREG(info.st_mode)) {
        r.state = State::Damaged;
        r.problem = "not a regular file";
    } else {
        r.state = State::Read;
        char buffer[4096];
        for (ssize_t n; r.state == State::Read && (n = fs.read(fd, buffer, sizeof buffer)) != 0;) {
            if (n > 0) {
                r.text.append(buffer, static_cast<std::size_t>(n));
                if (r.text.size() > KeyValueStore::kMaxFileSize) {
                    r.state = State::Damaged;
                    r.problem =
                        "larger than " + std::to_string(KeyValueStore::kMaxFileSize) + " bytes";
                }
            } else if (errno != EINTR) {
                r.state = State::Unreadable;
                r.problem = "cannot read: " + errorText();
            }
        }
    }
    fs.close(fd);
    if (r.state != State::Read) r.text.clear();
    return r;
}

// Reads a file, trying again while it is unreadable; a first failure that a later attempt
// mends is logged here, since it may be the disk's first sign of trouble.
FileRead readFile(FileSystem& fs, const std::string& path) {
    FileRead r = readOnce(fs, path);
    const std::string first = r.problem;
    int attempt = 1;
    for (; r.state == FileRead::State::Unreadable && attempt < KeyValueStore::kReadAttempts;
         ++attempt)
        r = readOnce(fs, path);
    if (attempt > 1 && r.state != FileRead::State::Unreadable) {
        log(LogPriority::Warn, kTag, "store file %s failed to read (%s); read on attempt %d",
            path.c_str(), first.c_str(), attempt);
    }
    return r;
}

// Writes and syncs the whole text to a new file; an empty result means success, else what
// failed. Whatever was at the path before (a file left by a kill, or anything else) goes first,
// so the file written is a new regular one.
std::string writeSynced(FileSystem& fs, const std::string& path, std::string_view text) {
    fs.unlink(path.c_str());
    const int fd =
        fs.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + path + ": " + errorText();
    std::string problem;
    for (std::size_t done = 0; done < text.size() && problem.empty();) {
        const ssize_t n = fs.write(fd, text.data() + done, text.size() - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            problem = "cannot write " + path + ": " + errorText();
        }
    }
    if (problem.empty() && fs.fsync(fd) != 0) problem = "cannot sync " + path + ": " + errorText();
    if (fs.close(fd) != 0 && problem.empty()) problem = "cannot close " + path + ": " + errorText();
    return problem;
}

// Makes the renames in the folder durable. File systems that cannot sync a folder say EINVAL.
std::string syncFolder(FileSystem& fs, const std::string& folder) {
    const int fd = fs.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return "cannot open folder " + folder + ": " + errorText();
    std::string problem;
    if (fs.fsync(fd) != 0 && errno != EINVAL)
        problem = "cannot sync " + folder + ": " + errorText();
    fs.close(fd); // read-only: nothing can be lost here
    return problem;
}

// The folder's advisory lock, held by one saving program at a time and let go when closed.
class FolderLock {
public:
    // Waits up to KeyValueStore::kLockWait for another holder; held() tells whether it got it,
    // problem why not.
    FolderLock(FileSystem& fs, const std::string& path) : m_fs(fs) {
        const int fd = fs.open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            problem = "cannot open " + path + ": " + errorText();
            return;
        }
        const auto giveUp = std::chrono::steady_clock::now() + KeyValueStore::kLockWait;
        while (fs.flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > giveUp) {
                problem = (errno == EWOULDBLOCK
                               ? "still held by another save after " +
                                     std::to_string(KeyValueStore::kLockWait.count()) + " ms"
                               : "cannot lock " + path + ": " + errorText());
                fs.close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_fd = fd;
    }
    ~FolderLock() {
        if (m_fd >= 0) m_fs.close(m_fd); // the lock goes with it; nothing was written
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return m_fd >= 0; }
    std::string problem;

private:
    FileSystem& m_fs;
    int m_fd = -1;
};

// Removes the temporary files of saves that were killed. Only while holding the lock: then no
// other save is writing one.
void removeStaleTemporaries(FileSystem& fs, const std::string& folder, std::string_view stem) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().filename().string().starts_with(stem)) fs.unlink(it->path().c_str());
}

// Where hard links are not to be had, the previous generation is kept by a rename instead.
bool linksUnsupported(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK ||
           error == EXDEV;
}

} // namespace

KeyValueStore::KeyValueStore(std::string fileName, bool traced)
    : m_fs(&FileSystem::system()), m_fileName(std::move(fileName)), m_traced(traced) {}

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store(kFileName);
    return store;
}

void KeyValueStore::setFileSystem(FileSystem* fileSystem) {
    m_fs = fileSystem ? fileSystem : &FileSystem::system();
}

std::uint32_t KeyValueStore::checksum(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<int> KeyValueStore::intIn(const Values& table, const std::string& key) {
    const auto it = table.find(key);
    if (it == table.end() || !isGood(it->second, 'i')) return std::nullopt;
    return intOf(std::string_view(it->second).substr(2));
}

std::optional<Values> KeyValueStore::parse(std::string_view text, std::string& problem) {
    auto fail = [&](const std::string& why) {
        problem = why;
        return std::nullopt;
    };
    if (text.empty()) return fail("empty file");
    if (!text.starts_with(kHeader))
        return fail(text.starts_with(kHeaderStem) ? "unsupported version" : "not a store file");
    if (text.back() != '\n') return fail("truncated");
    const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    const std::string_view last = text.substr(lastStart, text.size() - 1 - lastStart);
    std::uint32_t stored = 0;
    const std::string_view hex =
        last.starts_with(kChecksumPrefix) ? last.substr(kChecksumPrefix.size()) : "";
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16);
    // Only the lower-case digits flush writes, so that every flipped bit shows.
    if (hex.size() != 8 || error != std::errc() || end != hex.data() + hex.size() ||
        hex.find_first_of("ABCDEF") != hex.npos)
        return fail("no checksum line");
    const std::string_view body = text.substr(0, lastStart);
    if (checksum(body) != stored) return fail("checksum mismatch");

    Values values;
    std::size_t lineNumber = 1;
    for (std::size_t pos = kHeader.size(); pos < body.size();) {
        const std::size_t newline = body.find('\n', pos);
        ++lineNumber;
        if (!parseLine(body.substr(pos, newline - pos), values))
            return fail("bad line " + std::to_string(lineNumber));
        pos = newline + 1;
    }
    return values;
}

std::string KeyValueStore::path(std::string_view suffix) const {
    std::string p = m_folder;
    if (p.back() != '/') p += '/';
    p += m_fileName;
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
    m_warnedNoLock = false;
    m_clearedTemporaries = false;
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
    using State = FileRead::State;
    m_values.clear();
    m_changed.clear();
    m_previous.reset();
    m_currentIsGood = false;
    m_holdWrites = false;
    if (m_folder.empty()) return;
    // The current file first; the previous generation covers a current one that is bad, gone
    // or unreadable for now.
    for (const std::string_view suffix : {"", ".prev"}) {
        const std::string file = path(suffix);
        FileRead r = readFile(*m_fs, file);
        if (r.state == State::Missing) continue;
        if (r.state == State::Unreadable) {
            m_holdWrites = true;
            log(LogPriority::Warn, kTag,
                "store file %s cannot be read now (%s); it is left as it is and nothing is "
                "saved until a later launch reads it",
                file.c_str(), r.problem.c_str());
            continue;
        }
        if (r.state == State::Read) {
            if (auto values = parse(r.text, r.problem)) {
                m_values = std::move(*values);
                m_currentIsGood = suffix.empty();
                return;
            }
        }
        const std::string aside = file + ".corrupt";
        std::error_code ignored; // an older file set aside, which rename cannot replace if a folder
        std::filesystem::remove_all(aside, ignored);
        const bool moved = m_fs->rename(file.c_str(), aside.c_str()) == 0;
        log(LogPriority::Warn, kTag, "store file %s is unusable (%s); %s%s", file.c_str(),
            r.problem.c_str(), moved ? "moved aside to " : "cannot move it aside: ",
            moved ? aside.c_str() : errorText().c_str());
    }
}

const Values& KeyValueStore::previousGeneration() {
    if (!m_previous) {
        // Only a help for bad values: anything wrong with it was or will be told on its own.
        FileRead r = m_currentIsGood ? readOnce(*m_fs, path(".prev")) : FileRead{};
        std::string ignored;
        std::optional<Values> values;
        if (r.state == FileRead::State::Read) values = parse(r.text, ignored);
        m_previous = values ? std::move(*values) : Values{};
    }
    return *m_previous;
}

std::optional<std::string> KeyValueStore::goodValue(const std::string& key, char type,
                                                    const std::string& defaultText) {
    hasFolder();
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    if (isGood(it->second, type)) return it->second.substr(2);

    const Values& previous = previousGeneration();
    const auto older = previous.find(key);
    const bool useOlder = older != previous.end() && isGood(older->second, type);
    const std::string stored = it->second;
    log(LogPriority::Warn, kTag, "bad value for %s (%s \"%s\", expected %s): using %s",
        printable(key).c_str(), typeName(stored[0]),
        printable(std::string_view(stored).substr(2)).c_str(),
        type == 'i'   ? "an int"
        : type == 'b' ? "a bool"
                      : "a text",
        useOlder ? ("the previous generation's " + older->second.substr(2)).c_str()
                 : ("the default " + defaultText).c_str());
    // Mended in memory, so it is told once and the next flush writes a good table.
    m_changed.insert(key);
    if (!useOlder) {
        m_values.erase(it);
        return std::nullopt;
    }
    it->second = older->second;
    return it->second.substr(2);
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) {
    const auto text = goodValue(key, 'i', std::to_string(defaultValue));
    return text ? *intOf(*text) : defaultValue;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
    const auto text = goodValue(key, 'b', defaultValue ? "true" : "false");
    return text ? *text == "true" : defaultValue;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, "i:" + std::to_string(value));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, value ? "b:true" : "b:false");
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) {
    const auto text = goodValue(key, 's', defaultValue);
    return text ? *text : defaultValue;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    if (!isOneField(value)) {
        log(LogPriority::Warn, kTag,
            "refused text for \"%s\": texts cannot hold tabs or line breaks",
            printable(key).c_str());
        return;
    }
    set(key, "s:" + value);
}

void KeyValueStore::erase(const std::string& key) {
    hasFolder();
    if (m_values.erase(key) > 0 && m_traced) trace("store", "erase " + key);
    m_changed.insert(key); // so that the merge does not bring it back from the file
}

bool KeyValueStore::contains(const std::string& key) {
    hasFolder();
    return m_values.contains(key);
}

void KeyValueStore::set(const std::string& key, std::string value) {
    hasFolder();
    if (!isOneField(key)) {
        log(LogPriority::Warn, kTag, "refused key \"%s\": keys cannot hold tabs or line breaks",
            printable(key).c_str());
        return;
    }
    if (m_traced) trace("store", "set " + key + " " + value.substr(2));
    m_values[key] = std::move(value);
    m_changed.insert(key);
}

void KeyValueStore::merge(const Values& onDisk) {
    for (const auto& [key, value] : onDisk)
        if (!m_changed.contains(key)) m_values[key] = value;
    if (m_mergeHook) m_mergeHook(onDisk);
}

bool KeyValueStore::flush() {
    if (m_traced) trace("store", "flush");
    if (!hasFolder()) return false;
    if (m_holdWrites) return false; // told once, when the file could not be read
    FileSystem& fs = *m_fs;
    // Names of this process's own, so that a save of another program cannot touch them.
    const std::string own = std::string(".tmp.") + std::to_string(::getpid());
    const std::string current = path(""), previous = path(".prev"), temporary = path(own),
                      previousLink = path(own + ".prev");
    auto fail = [&](const std::string& problem) {
        fs.unlink(temporary.c_str());
        log(LogPriority::Warn, kTag, "flush failed, the store file is unchanged: %s",
            problem.c_str());
        return false;
    };

    const FolderLock lock(fs, path(".lock"));
    if (lock.held() && !std::exchange(m_clearedTemporaries, true))
        removeStaleTemporaries(fs, m_folder, m_fileName + ".tmp.");
    // What another program saved since this one read the file is merged in, not written over.
    // A file that is damaged now is replaced, not kept as the previous generation.
    const FileRead onDisk = readFile(fs, current);
    if (onDisk.state == FileRead::State::Unreadable)
        return fail("cannot read " + current + " to merge it: " + onDisk.problem);
    bool currentIsGood = false;
    if (onDisk.state == FileRead::State::Read) {
        std::string ignored;
        if (const auto values = parse(onDisk.text, ignored)) {
            merge(*values);
            currentIsGood = true;
        }
    }

    std::string text(kHeader);
    for (const auto& [key, value] : m_values) {
        text += key;
        text += '\t';
        text += typeName(value[0]);
        text += '\t';
        text.append(value, 2);
        text += '\n';
    }
    char checksumLine[24];
    std::snprintf(checksumLine, sizeof checksumLine, "crc32 %08x\n",
                  static_cast<unsigned>(checksum(text)));
    text += checksumLine;
    if (std::string problem = writeSynced(fs, temporary, text); !problem.empty())
        return fail(problem);

    // Keep the current generation as ".prev". A hard link leaves the current file in place, and
    // renaming it over ".prev" leaves ".prev" whole at every instant; where links are not
    // supported, a rename leaves ".prev" as that complete file until the new one is in place.
    // Failing here loses only the safety copy: ".prev" stays the older one it was.
    bool movedCurrent = false;
    std::string rotation; // why the previous generation is not the current file, if it is not
    if (currentIsGood) {
        if (fs.link(current.c_str(), previousLink.c_str()) == 0) {
            if (fs.rename(previousLink.c_str(), previous.c_str()) != 0)
                rotation = "cannot rename " + previousLink + " to " + previous + ": " + errorText();
            // Also after a rename that worked: one onto a link of the same file (a save killed
            // between its two renames left ".prev" as the current file) removes nothing.
            fs.unlink(previousLink.c_str());
        } else if (!linksUnsupported(errno)) {
            rotation = "cannot link " + current + " to " + previousLink + ": " + errorText();
        } else if (fs.rename(current.c_str(), previous.c_str()) == 0) {
            movedCurrent = true;
        } else {
            rotation = "cannot rename " + current + " to " + previous + ": " + errorText();
        }
    }
    if (fs.rename(temporary.c_str(), current.c_str()) != 0) {
        const std::string problem =
            "cannot rename " + temporary + " to " + current + ": " + errorText();
        // Put the current file back where it was, for the next flush to keep as ".prev" again.
        if (movedCurrent) fs.rename(previous.c_str(), current.c_str());
        return fail(problem);
    }
    m_currentIsGood = true;
    m_changed.clear();
    // Told once the save is done, since a save that fails says so anyway.
    if (!lock.held() && !std::exchange(m_warnedNoLock, true)) {
        log(LogPriority::Warn, kTag,
            "saved without the lock (%s): a save of another copy of the game at the same moment "
            "may undo this one's changes",
            lock.problem.c_str());
    }
    if (!rotation.empty()) {
        log(LogPriority::Warn, kTag,
            "the new table is saved, but the previous generation is kept as it was: %s",
            rotation.c_str());
    }
    if (m_flushHook) m_flushHook();
    if (std::string problem = syncFolder(fs, m_folder); !problem.empty()) {
        log(LogPriority::Warn, kTag, "flush may not survive a power loss: %s", problem.c_str());
        return false;
    }
    return true;
}

} // namespace qe
