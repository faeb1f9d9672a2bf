// Faults injected into the writes of the code under test: a file-size limit
// makes every write beyond it fail as a full disk does, and a child process
// killed while it writes shows what a crash leaves on disk.
#pragma once

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvd {

// While it lives, no file grows beyond bytes; the write fails with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// Runs step for ever in a child and kills it after micros; true when it died by the kill.
inline bool KilledWhileRunning(const std::function<void()>& step, useconds_t micros)
{
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        for (;;) step();
    }
    usleep(micros);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

}  // namespace kvd
