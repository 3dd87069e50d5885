// Files and folders: Windows game paths mapped onto the disk.

#include "platform/plat_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

static std::mutex currentDirMutex;
static char currentDir[PLAT_MAX_PATH];

// The caller must hold currentDirMutex. The buffer is filled from the process's working folder on
// first use only, and falls back to "/" when getcwd fails, so it is never left empty.
static void EnsureCurrentDir() {
    if (currentDir[0])
        return;
    if (!getcwd(currentDir, sizeof currentDir))
        snprintf(currentDir, sizeof currentDir, "/");
}

// Returns the shared buffer itself. PlatSetCurrentDir rewrites it later.
const char* PlatGetCurrentDir() {
    std::lock_guard<std::mutex> lock(currentDirMutex);
    EnsureCurrentDir();
    return currentDir;
}

// lstat counts a dangling symbolic link as present, so its exact name is kept rather than searched
// for by case.
static int LstatExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Finds `name` in `dir` without regard to case; empty when nothing matches.
static std::string FindNoCase(const std::string& dir, const char* name) {
    // An empty dir stands for the root, since the resolved base spells the root as "".
    DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
    if (!d)
        return std::string();
    std::string found;
    while (struct dirent* entry = readdir(d)) {
        // When several entries differ only in case, the first one readdir gives back wins.
        if (strcasecmp(entry->d_name, name) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// Builds the host path one component at a time, taking '/' and '\\' alike as separators. A path
// not starting with a separator is taken relative to currentDir. Returns 1 after writing a
// NUL-terminated path, and 0 on null arguments or a path too long. For example, with currentDir
// "/games" and only a folder "data" on disk, "Data\\SAVE.dat" finds "data" by case, misses
// "SAVE.dat", and gives "/games/data/SAVE.dat".
int PlatResolvePath(const char* gamePath, char* hostPath, int size) {
    if (!gamePath || !hostPath || size <= 0)
        return 0;
    std::string base;
    const char* p = gamePath;
    if (*p == '/' || *p == '\\') {
        base = "";   // an absolute host path
    } else {
        std::lock_guard<std::mutex> lock(currentDirMutex);
        EnsureCurrentDir();
        base = currentDir;
        // "/" becomes "" so that appending "/" + component does not produce "//name".
        if (base == "/")
            base = "";
    }
    // Once a component is missing, nothing below it can exist, so no more folders are read.
    int missing = 0;   // once a component is missing, the rest keep their spelling
    while (*p) {
        while (*p == '/' || *p == '\\')
            p++;
        const char* end = p;
        while (*end && *end != '/' && *end != '\\')
            end++;
        // This is reached only when trailing separators run to the end of the string.
        if (end == p)
            break;
        std::string component(p, (size_t)(end - p));
        p = end;
        if (component == ".")
            continue;
        // ".." removes the last component as text, without following links. "/a/b" becomes "/a",
        // and "/a" or the root becomes "" (the root).
        if (component == "..") {
            const size_t slash = base.rfind('/');
            base = slash == std::string::npos ? "" : base.substr(0, slash);
            continue;
        }
        std::string candidate = base + "/" + component;
        // A name that exists with its exact case is taken without reading the folder.
        if (!missing && !LstatExists(candidate)) {
            const std::string match = FindNoCase(base, component.c_str());
            if (!match.empty())
                candidate = base + "/" + match;
            else
                missing = 1;
        }
        base = candidate;
    }
    // The base is empty when the path resolves to the root, as with "\\" or "..".
    if (base.empty())
        base = "/";
    // The size must also hold the terminating NUL.
    if ((int)base.size() >= size)
        return 0;
    memcpy(hostPath, base.c_str(), base.size() + 1);
    return 1;
}

// The new folder is resolved against the current one and must be an existing directory (links are
// followed). Later relative paths resolve from the stored host path.
int PlatSetCurrentDir(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    struct stat st;
    if (stat(host, &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    std::lock_guard<std::mutex> lock(currentDirMutex);
    snprintf(currentDir, sizeof currentDir, "%s", host);
    return 1;
}

// A missing name keeps the caller's spelling, so a writing mode creates the file with that case.
FILE* PlatFopen(const char* gamePath, const char* mode) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return nullptr;
    return fopen(host, mode);
}

// follow chooses stat, which reads through links, or lstat, which looks at the link itself.
static int StatOf(const char* gamePath, struct stat* st, int follow) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    return (follow ? stat(host, st) : lstat(host, st)) == 0;
}

int PlatFileExists(const char* gamePath) {
    struct stat st;
    return StatOf(gamePath, &st, 1) && S_ISREG(st.st_mode);
}

int PlatIsDirectory(const char* gamePath) {
    struct stat st;
    return StatOf(gamePath, &st, 1) && S_ISDIR(st.st_mode);
}

int PlatIsSymlink(const char* gamePath) {
    struct stat st;
    return StatOf(gamePath, &st, 0) && S_ISLNK(st.st_mode);
}

// The write bits are read as well as asked about: a root process may
// write any file, and a file its player made read-only stays read-only.
int PlatIsReadOnlyFile(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    struct stat st;
    if (!PlatResolvePath(gamePath, host, sizeof host) || lstat(host, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(host, W_OK) != 0;
}

int PlatIsReadOnlyFolder(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    struct stat st;
    if (!PlatResolvePath(gamePath, host, sizeof host) || lstat(host, &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    // A folder counts as writable only with read, write and search access together.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(host, R_OK | W_OK | X_OK) != 0;
}

// Gives -1 for a missing name, a folder or any other non-regular entry. Links are followed.
int64_t PlatFileSize(const char* gamePath) {
    struct stat st;
    if (!StatOf(gamePath, &st, 1) || !S_ISREG(st.st_mode))
        return -1;
    return (int64_t)st.st_size;
}

int PlatDeleteFile(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    struct stat st;
    // Folders are refused here. PlatRemoveDir removes them.
    if (lstat(host, &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    return unlink(host) == 0;   // a symbolic link is removed, never followed
}

int PlatRemoveDir(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    struct stat st;
    // Because lstat is used, a link to a folder is refused. rmdir itself fails on a folder that is
    // not empty.
    if (lstat(host, &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    return rmdir(host) == 0;
}

int PlatMakeDir(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    // Parent folders are not created. The 0755 mode is narrowed by the process umask.
    return mkdir(host, 0755) == 0;
}

// The rename would replace a file its player made read-only, so such a file
// is refused first (its write bits are read too: root may write anything);
// a file that may be written keeps its mode in its new bytes.  A link is
// judged by the file it names: the rename would put a writable file in the
// place of a link to a read-only one.  A link to a file that may be
// written is saved through: the file it names takes the new bytes (renamed
// over in its own folder), and the link stays a link.
int PlatWriteFileAtomic(const char* gamePath, const void* data, size_t size) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    struct stat old;
    // Only an existing regular file (reached through links) counts as replaced. A new file gets
    // mode 0644 from open.
    const int replacing = stat(host, &old) == 0 && S_ISREG(old.st_mode);
    struct stat link;
    if (replacing && lstat(host, &link) == 0 && S_ISLNK(link.st_mode)) {
        // The link is swapped for the full path it names. A path that does not fit in host fails
        // the whole write.
        char* named = realpath(host, nullptr);
        const int fits = named && strlen(named) < sizeof host;
        if (fits)
            snprintf(host, sizeof host, "%s", named);
        free(named);
        if (!fits)
            return 0;
    }
    if (replacing && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(host, W_OK) != 0)) {
        // errno tells the caller the refusal was a permission one, not an I/O one.
        errno = EACCES;
        return 0;
    }
    char temp[PLAT_MAX_PATH + 32];
    // The temporary file sits beside the target, so rename stays within one file system. For
    // example, "/g/save.dat" with pid 4242 gives "/g/save.dat.tmp4242".
    snprintf(temp, sizeof temp, "%s.tmp%ld", host, (long)getpid());
    const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return 0;
    // The mask 07777 carries the permission, setuid, setgid and sticky bits over to the new file.
    if (replacing)
        fchmod(fd, old.st_mode & 07777);
    const char* bytes = (const char*)data;
    size_t done = 0;
    int ok = 1;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        // A write of 0 bytes counts as failure, so the loop cannot spin forever.
        if (n <= 0) {
            ok = 0;
            break;
        }
        done += (size_t)n;
    }
    // fsync before rename, so the name never points at bytes still waiting to reach the disk.
    if (ok && fsync(fd) != 0)
        ok = 0;
    if (close(fd) != 0)
        ok = 0;
    if (ok && rename(temp, host) != 0)
        ok = 0;
    // On any failure the temporary file is removed and the target keeps its old bytes.
    if (!ok)
        unlink(temp);
    return ok;
}

// Reads until the buffer is full or the file ends: the count, -1 on error.
static ssize_t ReadFull(int fd, char* buffer, size_t size) {
    // A count smaller than size means the end of the file was reached.
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, buffer + done, size - done);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += (size_t)n;
    }
    return (ssize_t)done;
}

// Compares both descriptors from their current offsets, 8192 bytes at a time, and gives 1 only
// when they end together. For files of 10000 and 10001 bytes, the second round reads 1808 against
// 1809 and gives 0.
static int SameBytes(int a, int b) {
    char x[8192], y[8192];
    for (;;) {
        const ssize_t n = ReadFull(a, x, sizeof x), m = ReadFull(b, y, sizeof y);
        if (n < 0 || n != m || memcmp(x, y, (size_t)n) != 0)
            return 0;
        if (n == 0)
            return 1;
    }
}

// Copies until the input ends. Gives 0 on the first failed read or write.
static int CopyBytes(int in, int out) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ReadFull(in, buffer, sizeof buffer);
        if (n < 0)
            return 0;
        if (n == 0)
            return 1;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer + done, (size_t)(n - done));
            if (w <= 0)
                return 0;
            done += w;
        }
    }
}

// Makes sure `to` holds the bytes of `from` without ever overwriting an existing name. Gives 1 for
// a fresh copy or for an identical plain file already there, and 0 otherwise.
int PlatKeepCopy(const char* from, const char* to) {
    char source[PLAT_MAX_PATH], copy[PLAT_MAX_PATH];
    if (!PlatResolvePath(from, source, sizeof source) || !PlatResolvePath(to, copy, sizeof copy))
        return 0;
    const int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return 0;
    int kept = 0;
    struct stat st;
    if (lstat(copy, &st) == 0) {
        // The name is taken: it keeps the bytes only when it is a plain file
        // that holds them already.
        const int old = S_ISREG(st.st_mode) ? open(copy, O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
        // O_NOFOLLOW makes the open fail, and so keeps nothing, if a link took the name after
        // lstat.
        if (old >= 0) {
            kept = SameBytes(in, old);
            close(old);
        }
    } else {
        // O_EXCL: a file (or link) that appeared under the name meanwhile is
        // never written into.
        const int out = open(copy, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out >= 0) {
            kept = CopyBytes(in, out) && fsync(out) == 0;
            if (close(out) != 0)
                kept = 0;
            // A partial copy is removed, so a later call never compares against half a file.
            if (!kept)
                unlink(copy);
        }
    }
    close(in);
    return kept;
}

uint64_t PlatDiskFreeBytes(const char* gamePath) {
    char host[PLAT_MAX_PATH];
    if (!PlatResolvePath(gamePath, host, sizeof host))
        return 0;
    struct statvfs vfs;
    if (statvfs(host, &vfs) != 0)
        return 0;
    // f_bavail counts the blocks open to unprivileged processes. A result of 0 can also mean the
    // path failed to resolve or statvfs failed.
    return (uint64_t)vfs.f_bavail * (uint64_t)vfs.f_frsize;
}

// '*' matches any run of characters and '?' exactly one. Other bytes are compared through tolower.
// For "*.sav" against "a.b.sav", the star absorbs "a" and then "a.b" before ".sav" matches the
// rest.
int PlatWildcardMatch(const char* pattern, const char* name) {
    // Iterative match with one backtrack point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        const int p = (unsigned char)*pattern;
        const int n = (unsigned char)*name;
        if (p == '*') {
            star = pattern++;
            resume = name;
        } else if (p == '?' || (p && tolower(p) == tolower(n))) {
            pattern++;
            name++;
        } else if (star) {
            // This backtracks: the last star absorbs one more character of the name and matching
            // starts again after it.
            pattern = star + 1;
            name = ++resume;
        } else {
            return 0;
        }
    }
    // Trailing stars match an empty remainder, so "abc*" matches "abc".
    while (*pattern == '*')
        pattern++;
    return *pattern == 0;
}

// Holds the open folder stream, the folder's host path used to lstat each entry, and the pattern
// for its last component.
struct PlatFind {
    DIR* dir;
    std::string folder;
    std::string pattern;
};

// Skips "." and "..", names that do not match, and entries gone before lstat. A link to a folder
// is lstat'ed, so it reports isDirectory 0 and size 0.
static int FindFill(PlatFind* find, PlatFindData* data) {
    while (struct dirent* entry = readdir(find->dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        if (!PlatWildcardMatch(find->pattern.c_str(), entry->d_name))
            continue;
        const std::string full = find->folder + "/" + entry->d_name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0)
            continue;
        snprintf(data->name, sizeof data->name, "%s", entry->d_name);
        data->isDirectory = S_ISDIR(st.st_mode);
        data->size = S_ISREG(st.st_mode) ? (int64_t)st.st_size : 0;
        return 1;
    }
    return 0;
}

PlatFind* PlatFindFirst(const char* pattern, PlatFindData* data) {
    std::string path(pattern);
    const size_t cut = path.find_last_of("\\/");
    // "Saves\\*.sav" splits into "Saves" and "*.sav". A bare "*.sav" searches ".", which resolves
    // to the current folder.
    const std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
    const std::string last = cut == std::string::npos ? path : path.substr(cut + 1);
    char host[PLAT_MAX_PATH];
    // An empty folder part, as in "\\*.sav", means the root.
    if (!PlatResolvePath(folder.empty() ? "\\" : folder.c_str(), host, sizeof host))
        return nullptr;
    DIR* dir = opendir(host);
    if (!dir)
        return nullptr;
    PlatFind* find = new PlatFind{dir, host, last};
    // When nothing matches, the handle is closed and null is returned, so callers close only the
    // non-null handles they receive.
    if (!FindFill(find, data)) {
        PlatFindClose(find);
        return nullptr;
    }
    return find;
}

// A null handle gives 0.
int PlatFindNext(PlatFind* find, PlatFindData* data) { return find && FindFill(find, data); }

void PlatFindClose(PlatFind* find) {
    if (!find)
        return;
    closedir(find->dir);
    delete find;
}
