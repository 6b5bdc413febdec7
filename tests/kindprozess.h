#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `aufgabe` in a forked child, after `vorbereiten` has set the child up (limits,
// another user), and returns the child's exit code: 0 when `aufgabe` returned true,
// 1 when it returned false, -1 when the child did not end normally.
inline int imKindprozess(const std::function<void()> &vorbereiten,
                         const std::function<bool()> &aufgabe)
{
    const pid_t kind = fork();
    if (kind < 0)
        return -1;
    if (kind == 0) {
        vorbereiten();
        _exit(aufgabe() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Files may grow to `bytes` at most; a longer write fails instead of raising SIGXFSZ.
inline void dateigroesseBegrenzen(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit grenze{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &grenze);
}
