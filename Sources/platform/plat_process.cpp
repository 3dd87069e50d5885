// Starting the set-up program, and the single-instance lock.

#include "platform/plat_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/plat_file.h"
#include "platform/plat_internal.h"

extern char** environ;

int PlatRunProgramAndWait(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return -1;
    if (access(host, X_OK) != 0) {
        // The game names Windows programs; ours carry no extension.
        std::string path(gamePath);
        if (path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".exe") == 0) {
            path.resize(path.size() - 4);
            if (!PlatResolvePath(path.c_str(), host, sizeof host) || access(host, X_OK) != 0)
                return -1;
        } else {
            return -1;
        }
    }
    // The program starts in the game's current folder, as the shell would
    // start it.
    char* argv[] = {host, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, PlatGetCurrentDir());
    pid_t pid;
    const int spawned = posix_spawn(&pid, host, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A program that was started and then killed is not "not found".
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

static int lockFd = -1;
static std::atomic<int> raiseRequested;
// The lock file could not be used safely once already: said on stderr.
static int lockRefusalSaid;

static void OnRaiseSignal(int) { raiseRequested = 1; }

int InstanceRaiseRequested() { return raiseRequested.exchange(0); }

// One lock file per game folder, in the user's runtime folder.
static std::string LockPath() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime ? runtime : "/tmp";
    unsigned long hash = 5381;
    for (const char* s = PlatGetCurrentDir(); *s; s++)
        hash = hash * 33 + (unsigned char)*s;
    char name[64];
    snprintf(name, sizeof name, "/quorvix-%lu-%lx.lock", (unsigned long)getuid(), hash);
    return folder + name;
}

int PlatInstanceLockPath(char* out, int size) {
    const std::string path = LockPath();
    if (!out || size <= (int)path.size())
        return 0;
    memcpy(out, path.c_str(), path.size() + 1);
    return 1;
}

// The start time of a process (field 22 of /proc/PID/stat, in clock ticks
// since boot): with the pid it names one process, never a later one that
// was given the same pid.  0 when the process is not there.
static unsigned long long ProcessStartTime(long pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[1024];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return 0;
    text[n] = 0;
    // The command name in parentheses may hold spaces and parentheses: the
    // fields go on after its last ')', with field 3 (the state).
    const char* p = strrchr(text, ')');
    if (!p)
        return 0;
    p++;
    for (int field = 3; field < 22; field++) {
        while (*p == ' ')
            p++;
        while (*p && *p != ' ')
            p++;
    }
    char* end = nullptr;
    const unsigned long long start = strtoull(p, &end, 10);
    return end != p ? start : 0;
}

// The holder writes its pid and its start time; another copy signals that
// pid only when it is a process of this user other than itself (never 0, 1
// or a negative pid, which would reach a group) whose start time is the one
// written, so a stale or planted file never makes us signal a stranger.
static int HolderToRaise(const char* text, long* pidOut) {
    char* end = nullptr;
    const long pid = strtol(text, &end, 10);
    if (end == text || pid <= 1 || pid > 0x7fffffffL || pid == (long)getpid())
        return 0;   // a pid_t holds no more: a larger number would wrap round
    const char* p = end;
    const unsigned long long written = strtoull(p, &end, 10);
    if (end == p || written == 0)
        return 0;
    char folder[64];
    snprintf(folder, sizeof folder, "/proc/%ld", pid);
    struct stat info;
    if (stat(folder, &info) != 0 || info.st_uid != getuid())
        return 0;
    if (ProcessStartTime(pid) != written)
        return 0;
    *pidOut = pid;
    return 1;
}

// Opens the lock file without following a link and keeps it only when it
// is a regular file of this user with one name: anything else planted there
// is left alone.  -1 when it cannot be used.
static int OpenLockFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1) {
        close(fd);
        return -1;
    }
    return fd;
}

int PlatInstanceAcquire() {
    if (lockFd >= 0)
        return 1;
    const std::string path = LockPath();
    const int fd = OpenLockFile(path);
    if (fd < 0) {
        // No lock that can be trusted: run rather than refuse, and rather
        // than follow whatever stands there.
        if (!lockRefusalSaid) {
            lockRefusalSaid = 1;
            fprintf(stderr,
                    "quorvix: the lock file %s is not a file of this user that can be used safely; "
                    "running without the single-instance lock\n",
                    path.c_str());
        }
        return 1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char text[64] = {0};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        close(fd);
        long pid = 0;
        if (n <= 0 || !HolderToRaise(text, &pid))
            return PLAT_INSTANCE_NOT_RAISED;
        kill((pid_t)pid, SIGUSR1);
        return PLAT_INSTANCE_RAISED;
    }
    char text[64];
    const int length =
        snprintf(text, sizeof text, "%ld %llu\n", (long)getpid(), ProcessStartTime((long)getpid()));
    if (ftruncate(fd, 0) == 0 && pwrite(fd, text, (size_t)length, 0) != length) {
        // The pid is only used to bring this window forward; run without it.
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = OnRaiseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
    lockFd = fd;
    return 1;
}

void PlatInstanceRelease() {
    if (lockFd < 0)
        return;
    flock(lockFd, LOCK_UN);
    close(lockFd);
    lockFd = -1;
}
