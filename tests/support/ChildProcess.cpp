/*
 * Runs a check in a forked child whose limits or user id are changed, so the parent keeps its own,
 * and reports success through the child's exit status.
 */
#include "support/ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace ralvio::test {

namespace {
// A failed fork or a child killed by a signal counts as a failed check.
bool waitForChild(pid_t pid) {
    if (pid < 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool inChildWithFileSizeLimit(long limitBytes, const std::function<bool()>& check) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
        const rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    return waitForChild(pid);
}

bool withoutRootRights(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        // The group changes first, because after setuid the process lacks the right to do it.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    return waitForChild(pid);
}

}  // namespace ralvio::test
