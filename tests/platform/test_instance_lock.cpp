// The single-instance lock: a link planted where the lock file goes is never
// followed, a pid that the file names is signalled only when it is the copy
// that holds the lock, and a second copy still brings the first forward.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/test_game.h"
#include "platform/plat_file.h"
#include "platform/plat_internal.h"
#include "platform/plat_process.h"
#include "platform/plat_system.h"

namespace {

// The lock files of a test go to its own folder, as a per-user runtime
// folder would hold them.
struct LockFolder {
    std::string root, runtime, game, lockPath;
    std::string keptRuntime;
    bool hadRuntime = false;

    explicit LockFolder(const std::string& tag) {
        root = MakeTestFolder(tag);
        runtime = root + "/run";
        game = root + "/game";
        mkdir(runtime.c_str(), 0700);
        mkdir(game.c_str(), 0755);
        if (const char* kept = getenv("XDG_RUNTIME_DIR")) {
            hadRuntime = true;
            keptRuntime = kept;
        }
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        EXPECT_TRUE(PlatSetCurrentDir(game.c_str()));
        char path[PLAT_MAX_PATH];
        EXPECT_EQ(PlatInstanceLockPath(path, sizeof path), 1);
        lockPath = path;
        EXPECT_EQ(lockPath.rfind(runtime + "/", 0), 0u) << lockPath;
    }
    ~LockFolder() {
        PlatInstanceRelease();
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
};

// A process that is not the game: it blocks SIGUSR1, so a signal sent to it
// stays pending where the test can see it, and it lives until it is killed.
struct Bystander {
    pid_t pid = -1;
    Bystander() {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            sigset_t usr1;
            sigemptyset(&usr1);
            sigaddset(&usr1, SIGUSR1);
            sigprocmask(SIG_BLOCK, &usr1, nullptr);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1)
                _exit(2);
            for (;;)
                pause();
        }
        char byte = 0;
        if (pid < 0 || read(ready[0], &byte, 1) != 1)
            pid = -1;
        close(ready[0]);
        close(ready[1]);
    }
    ~Bystander() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool Alive() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    // SIGUSR1 sent to the process and waiting for it.
    bool Usr1Pending() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
                const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
                if (mask & (1ull << (SIGUSR1 - 1)))
                    return true;
            }
        }
        return false;
    }
};

std::string StartTimeOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int n = 3; n <= 22 && fields >> field; n++) {
    }
    return field;
}

std::atomic<int> usr1ToSelf;
void CountUsr1(int) { usr1ToSelf++; }

TEST(InstanceLock, ALinkWhereTheLockGoesIsNeverFollowed) {
    LockFolder folder("link");
    // A link to a file of the user's: the file is neither cut nor written.
    const std::string victim = folder.root + "/victim.txt";
    std::ofstream(victim) << "the user's own words\n";
    ASSERT_EQ(symlink(victim.c_str(), folder.lockPath.c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatInstanceAcquire(), 1) << "the game runs without the lock";
    PlatInstanceRelease();
    EXPECT_EQ(PlatInstanceAcquire(), 1);
    PlatInstanceRelease();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadHostFile(victim), "the user's own words\n");
    EXPECT_NE(said.find(folder.lockPath), std::string::npos) << said;
    EXPECT_NE(said.find("without the single-instance lock"), std::string::npos) << said;
    EXPECT_EQ(said.find("lock file"), said.rfind("lock file")) << "said once: " << said;

    // A link to nowhere: nothing is created at its target.
    const std::string nowhere = folder.root + "/made-by-the-link";
    ASSERT_EQ(unlink(folder.lockPath.c_str()), 0);
    ASSERT_EQ(symlink(nowhere.c_str(), folder.lockPath.c_str()), 0);
    EXPECT_EQ(PlatInstanceAcquire(), 1);
    PlatInstanceRelease();
    struct stat info;
    EXPECT_NE(lstat(nowhere.c_str(), &info), 0) << "the link's target was created";

    // Nor is a folder or a pipe standing there taken for the lock.
    ASSERT_EQ(unlink(folder.lockPath.c_str()), 0);
    ASSERT_EQ(mkfifo(folder.lockPath.c_str(), 0600), 0);
    EXPECT_EQ(PlatInstanceAcquire(), 1);
    PlatInstanceRelease();

    // A file with a second name (a hard link) could be someone's file.
    ASSERT_EQ(unlink(folder.lockPath.c_str()), 0);
    ASSERT_EQ(link(victim.c_str(), folder.lockPath.c_str()), 0);
    EXPECT_EQ(PlatInstanceAcquire(), 1);
    PlatInstanceRelease();
    EXPECT_EQ(ReadHostFile(victim), "the user's own words\n");
}

// The lock is held (by this test, through a descriptor of its own) and the
// file names a pid that is not the holder's: nobody is signalled.
TEST(InstanceLock, APidTheLockDoesNotProveIsNeverSignalled) {
    LockFolder folder("foreign");
    Bystander child;
    ASSERT_GT(child.pid, 0);
    struct sigaction count = {}, kept = {};
    count.sa_handler = CountUsr1;
    sigemptyset(&count.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &count, &kept), 0);
    usr1ToSelf = 0;

    const int holder = open(folder.lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string child_ = std::to_string(child.pid);
    const std::string contents[] = {
        child_ + "\n",                                          // a pid alone
        child_ + " 12345\n",                                    // the child, but not the start it had
        child_ + " " + StartTimeOf(1) + "\n",                   // another process's start
        "1 " + StartTimeOf(1) + "\n",                           // the first process of all
        "0 0\n",                                                // our own group
        "-" + std::to_string(getpgrp()) + " 1\n",               // a whole group
        "4294967297 1\n",                                       // 1 once cut to a pid_t
        std::to_string(getpid()) + " " + StartTimeOf(getpid()) + "\n",   // ourselves
        "garbage\n",
    };
    for (const std::string& text : contents) {
        ASSERT_EQ(ftruncate(holder, 0), 0);
        ASSERT_EQ(pwrite(holder, text.data(), text.size(), 0), (ssize_t)text.size());
        EXPECT_EQ(PlatInstanceAcquire(), PLAT_INSTANCE_NOT_RAISED) << text;
        EXPECT_FALSE(child.Usr1Pending()) << "signalled by the lock file " << text;
        EXPECT_TRUE(child.Alive()) << text;
        EXPECT_EQ(usr1ToSelf.load(), 0) << text;
    }

    // The same child with the start it really had is a live process of this
    // user that the file proves: the check above did not pass it by chance.
    const std::string proven = child_ + " " + StartTimeOf(child.pid) + "\n";
    ASSERT_EQ(ftruncate(holder, 0), 0);
    ASSERT_EQ(pwrite(holder, proven.data(), proven.size(), 0), (ssize_t)proven.size());
    EXPECT_EQ(PlatInstanceAcquire(), PLAT_INSTANCE_RAISED);
    EXPECT_TRUE(child.Usr1Pending());
    close(holder);
    sigaction(SIGUSR1, &kept, nullptr);
}

// The normal case: this test holds the lock as the first copy would, and a
// second copy of the game started in the same folder brings it forward.
TEST(InstanceLock, ASecondCopyBringsTheHolderForward) {
    LockFolder folder("holder");
    ASSERT_EQ(PlatInstanceAcquire(), 1);
    InstanceRaiseRequested();
    EXPECT_EQ(ReadHostFile(folder.lockPath), std::to_string(getpid()) + " " + StartTimeOf(getpid()) + "\n");
    EXPECT_EQ(RunBuiltProgram("quorvix", {"--headless", "--frames", "5"}, folder.game), 1);
    // The signal was sent before the second copy ended; its handler runs on
    // whichever thread of ours takes it.
    int raised = 0;
    for (int i = 0; i < 500 && !raised; i++) {
        raised = InstanceRaiseRequested();
        if (!raised)
            usleep(10000);
    }
    EXPECT_EQ(raised, 1);
}

}  // namespace
