#pragma once
// The real file system with faults on call: any single call can be made to fail with an errno,
// the process can be killed just before a call, and writes can be cut short. Calls are named
// "<call> <file name>" ("write store.kv.tmp", "fsync <folder>") and numbered from 1, so a test
// can first record what a save does, then attack each step of it in turn.

#include "engine/core/FileSystem.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qe::test {

class FaultyFileSystem : public FileSystem {
public:
    // The errno a call is to fail with, or 0 to make it; given the step's name and number.
    std::function<int(const std::string& step, int number)> fault;
    int killBefore = 0;       // the process is killed before the call of this number (0: never)
    std::size_t maxWrite = 0; // a write takes at most this many bytes (0: all it is given)
    std::vector<std::string> steps; // every call made, by name

    int open(const char* path, int flags, mode_t mode) override {
        if (!begin("open", path)) return -1;
        const int fd = FileSystem::open(path, flags, mode);
        if (fd >= 0) m_names[fd] = name(path);
        return fd;
    }
    int fstat(int fd, struct stat* info) override {
        return begin("fstat", fd) ? FileSystem::fstat(fd, info) : -1;
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        return begin("read", fd) ? FileSystem::read(fd, buffer, size) : -1;
    }
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        if (maxWrite && size > maxWrite) size = maxWrite;
        return begin("write", fd) ? FileSystem::write(fd, buffer, size) : -1;
    }
    // Tests kill processes, not the machine: what was written survives in the page cache, so
    // a real sync would only cost time.
    int fsync(int fd) override { return begin("fsync", fd) ? 0 : -1; }
    int close(int fd) override {
        const bool make = begin("close", fd);
        // A failed close still frees the descriptor, as on Linux.
        const int result = FileSystem::close(fd);
        m_names.erase(fd);
        return make ? result : -1;
    }
    int rename(const char* from, const char* to) override {
        return begin("rename", from, to) ? FileSystem::rename(from, to) : -1;
    }
    int link(const char* existing, const char* linkName) override {
        return begin("link", existing, linkName) ? FileSystem::link(existing, linkName) : -1;
    }
    int unlink(const char* path) override {
        return begin("unlink", path) ? FileSystem::unlink(path) : -1;
    }
    int flock(int fd, int operation) override {
        return begin("flock", fd) ? FileSystem::flock(fd, operation) : -1;
    }

private:
    static std::string name(const char* path) {
        return std::filesystem::path(path).filename().string();
    }
    bool begin(const char* call, const char* path) { return step(call, name(path)); }
    bool begin(const char* call, int fd) {
        const auto it = m_names.find(fd);
        return step(call, it == m_names.end() ? "?" : it->second);
    }
    bool begin(const char* call, const char* from, const char* to) {
        return step(call, name(from) + " " + name(to));
    }
    // Records the call; false (errno set) if it is to fail.
    bool step(const char* call, const std::string& what) {
        steps.push_back(std::string(call) + " " + what);
        const int number = static_cast<int>(steps.size());
        if (number == killBefore) std::raise(SIGKILL);
        if (const int error = fault ? fault(steps.back(), number) : 0) {
            errno = error;
            return false;
        }
        return true;
    }
    std::map<int, std::string> m_names;
};

} // namespace qe::test
