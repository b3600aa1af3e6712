// Standard error silenced for a while: the libraries under SDL (window
// systems, sound cards) complain there when SDL looks for one that is not
// there, and the player is owed a clean screen and at most one clear line of
// ours, not theirs.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace belmara {

class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }

private:
    int saved_;
};

}  // namespace belmara
