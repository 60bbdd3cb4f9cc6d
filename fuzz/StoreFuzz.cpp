// libFuzzer target: a store launch reading whatever bytes are in the store file, then every key
// read as an int and as a bool, then a save: what is saved must be a sound store file whose
// every value reads back without a warning. The files live in memory, behind the store's
// file-system seam.
// The first input byte chooses the form: even, the rest is the whole file; odd, the rest is the
// file's body and a right checksum line is added, so the fuzzer also gets past the checksum to
// the lines and values.

#include "engine/core/FileSystem.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Serves "store.kv" from the input (at the launch, and again when the save merges it) and
// "store.kv.prev" as a good older generation; keeps what is written; locks, renames and links
// are accepted and change nothing.
class MemoryFileSystem : public qe::FileSystem {
public:
    std::string current, previous, written;

    int open(const char* path, int, mode_t) override {
        const std::string name = std::filesystem::path(path).filename().string();
        if (name.starts_with("store.kv.tmp.")) { // the save's own temporary file
            written.clear();
            return kFd;
        }
        // Anything else is the lock, or the folder opened to be synced.
        m_reading = name == "store.kv" ? &current : name == "store.kv.prev" ? &previous : nullptr;
        m_at = 0;
        return kFd;
    }
    int fstat(int, struct stat* info) override {
        *info = {};
        info->st_mode = S_IFREG | 0644;
        info->st_size = static_cast<off_t>(m_reading->size());
        return 0;
    }
    ssize_t read(int, void* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, m_reading->size() - m_at);
        std::memcpy(buffer, m_reading->data() + m_at, n);
        m_at += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(int, const void* buffer, std::size_t size) override {
        written.append(static_cast<const char*>(buffer), size);
        return static_cast<ssize_t>(size);
    }
    int fsync(int) override { return 0; }
    int close(int) override { return 0; }
    int rename(const char*, const char*) override { return 0; }
    int link(const char*, const char*) override { return 0; }
    int unlink(const char*) override { return 0; }
    int flock(int, int) override { return 0; }

private:
    static constexpr int kFd = 1000;
    const std::string* m_reading = nullptr;
    std::size_t m_at = 0;
};

int warnings = 0;

std::string withChecksum(std::string body) {
    char line[24];
    std::snprintf(line, sizeof line, "crc32 %08x\n",
                  static_cast<unsigned>(qe::KeyValueStore::checksum(body)));
    return body + line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFileSystem files;
    static const std::string folder = [] {
        // A real empty folder: the store makes its folder on the real file system.
        std::string name =
            (std::filesystem::temp_directory_path() / "quarvos-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        qe::setLogSink([](qe::LogPriority priority, std::string_view, std::string_view) {
            warnings += priority == qe::LogPriority::Warn;
        });
        files.previous = withChecksum("quarvos-kv 1\nBestScore0_0\tint\t1500\nSound\tbool\ttrue\n");
        qe::KeyValueStore::instance().setFileSystem(&files);
        return name;
    }();
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    files.current = data[0] % 2 ? withChecksum(rest) : rest;

    std::string problem;
    const auto values = qe::KeyValueStore::parse(files.current, problem);
    if (!values && problem.empty()) std::abort(); // a refusal always says why
    qe::KeyValueStore& store = qe::KeyValueStore::instance();
    store.setFolder(folder);
    if (values) {
        for (const auto& [key, value] : *values) {
            if (value.size() < 2 || (value[0] != 'i' && value[0] != 'b') || value[1] != ':')
                std::abort();
            store.getInt(key, 0);
            store.getBool(key, false);
        }
    }
    files.written.clear();
    if (!store.flush()) std::abort();

    // What was saved reads back whole, every value good for its type.
    files.current = files.written;
    const auto saved = qe::KeyValueStore::parse(files.current, problem);
    if (!saved) std::abort();
    warnings = 0;
    store.setFolder(folder);
    for (const auto& [key, value] : *saved) {
        if (value[0] == 'i') {
            store.getInt(key, 0);
        } else {
            store.getBool(key, false);
        }
    }
    if (warnings != 0) std::abort();
    return 0;
}
