#pragma once
// The system calls the store makes, behind one seam: tests put a file system in front of the
// real one that fails, shortens or stops any single call, to prove what a save or a load does
// when the disk misbehaves at that step.
//
// Every call has the POSIX signature and result (-1 and errno on failure). Paths are as given;
// nothing is resolved here.

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace qe {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual int fstat(int fd, struct stat* info);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* buffer, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int link(const char* existing, const char* name);
    virtual int unlink(const char* path);
    virtual int flock(int fd, int operation);

    // The real file system, never destroyed.
    static FileSystem& system();
};

} // namespace qe
