// The handful of file system calls a save makes, behind one seam: the real
// ones in play, and in tests a stand-in that fails or stops at any one of
// them, so that every way a save can break is tried.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace belmara {

class SystemCalls {
public:
    SystemCalls() = default;
    SystemCalls(const SystemCalls&) = delete;
    SystemCalls& operator=(const SystemCalls&) = delete;
    virtual ~SystemCalls() = default;

    // Each returns what the system call returns and leaves errno as it does.
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* bytes, std::size_t count);
    virtual int fsync(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
};

// The real calls, shared by every game directory that is given no others.
SystemCalls& real_system_calls();

}  // namespace belmara
