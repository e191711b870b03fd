// quiet_stderr.h: silences the process's standard error while SDL probes for devices. The system
// libraries it tries (ALSA, Wayland) print their own lines for every device that is missing; the
// game says what it found in one line of its own afterwards.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace sdl {

class QuietStderr {
public:
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace sdl
