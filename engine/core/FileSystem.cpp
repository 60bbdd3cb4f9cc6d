/*
 * Forwards each virtual call straight to the system call of the same name, leaving errno for the
 * caller to read.
 */
#include "engine/core/FileSystem.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qe {

int FileSystem::open(const char* path, int flags, mode_t mode) {
    // The leading :: picks the system function; without it the name would find this member
    // instead.
    return ::open(path, flags, mode);
}

int FileSystem::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

ssize_t FileSystem::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileSystem::write(int fd, const void* buffer, std::size_t size) {
    // May write fewer bytes than asked; writeSynced loops over the rest.
    return ::write(fd, buffer, size);
}

int FileSystem::fsync(int fd) {
    return ::fsync(fd);
}

int FileSystem::close(int fd) {
    return ::close(fd);
}

int FileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystem::link(const char* existing, const char* name) {
    return ::link(existing, name);
}

int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}

int FileSystem::flock(int fd, int operation) {
    return ::flock(fd, operation);
}

FileSystem& FileSystem::system() {
    static auto* real = new FileSystem;
    return *real;
}

} // namespace qe
