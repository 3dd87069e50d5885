// Platform layer: processes and the single-instance lock.
#pragma once

// Starts a program and waits for it to end (ShellExecuteEx + wait).  The
// game path is resolved in the game folder; a name ending in ".exe" that is
// not found there is looked for without the extension.  Returns the exit
// status (128 + the signal number for a program that was killed), or -1
// when the program could not be started.
int PlatRunProgramAndWait(const char* gamePath);

// Claims the single-instance lock of this game folder (flock on a file in
// the user's runtime folder, or /tmp).  1: this is the only instance, or
// the lock file is not a regular file of this user (a link, say), which is
// never followed: the game then runs without the lock and says so on
// stderr once.  Otherwise another copy holds it:
enum {
    PLAT_INSTANCE_RAISED = 0,       // it has been asked to bring its window to the front
    PLAT_INSTANCE_NOT_RAISED = -1,  // the file names no live copy of this user that holds it: nobody was signalled
};
int PlatInstanceAcquire();
void PlatInstanceRelease();
// Where the lock of the current game folder lives; 0 when `size` is too small.
int PlatInstanceLockPath(char* out, int size);
