#include "frontend/player_files.h"

#include <cstdint>
#include <cstdio>

#include "frame/fileio.h"
#include "frontend/menu_notices.h"
#include "platform/plat_file.h"
#include "race/messages.h"

// ---------------------------------------------------------------------------
// The refusals said in this run: one per file, its newest.  A screen that
// reads its file at every entry would otherwise say the same thing again
// and again; a file rewritten with other bytes, or refused for another
// reason, says so again.  Files are read on the main thread only.

enum { SAID_REFUSALS = 16 };

struct SaidRefusal {
    uint64_t file;    // the path, any letter case and either separator
    uint64_t print;   // the bytes read, their count and the reason
};
static SaidRefusal Said[SAID_REFUSALS];
static int SaidNext;

static uint64_t Fnv(uint64_t hash, const unsigned char* bytes, int count) {
    for (int i = 0; i < count; i++)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

static uint64_t FileKey(const char* path) {
    uint64_t hash = 14695981039346656037ull;
    for (const char* p = path; *p; p++) {
        unsigned char c = (unsigned char)*p;
        c = c == '/' ? '\\' : c >= 'A' && c <= 'Z' ? (unsigned char)(c + 32) : c;
        hash = Fnv(hash, &c, 1);
    }
    return hash | 1;   // 0 marks a free entry
}

static SaidRefusal* SaidFor(uint64_t file) {
    for (SaidRefusal& said : Said) {
        if (said.file == file)
            return &said;
    }
    return nullptr;
}

// 1 when this refusal is new: it is kept as the file's newest.
static int NewRefusal(const char* path, const unsigned char* bytes, int size, const char* problem) {
    const uint64_t file = FileKey(path);
    uint64_t print = Fnv(14695981039346656037ull, (const unsigned char*)&size, (int)sizeof size);
    if (bytes)
        print = Fnv(print, bytes, size);
    for (const char* p = problem; *p; p++)
        print = Fnv(print, (const unsigned char*)p, 1);
    SaidRefusal* said = SaidFor(file);
    if (said && said->print == print)
        return 0;
    if (!said) {
        said = &Said[SaidNext];
        SaidNext = (SaidNext + 1) % SAID_REFUSALS;
    }
    *said = {file, print};
    return 1;
}

// A file taken or gone: its next refusal is news again.
static void ForgetRefusal(const char* path) {
    if (SaidRefusal* said = SaidFor(FileKey(path)))
        *said = {};
}

// ---------------------------------------------------------------------------
// Refused files whose bytes no copy keeps (the nine copy names taken, the
// folder unwritable, the disk full): nothing is saved over them until a
// copy is kept, the file is taken or it is gone.

enum { UNKEPT_FILES = 32 };   // a profile has 16 files, the settings and options 2
static uint64_t Unkept[UNKEPT_FILES];   // the files' keys, 0 free
static int UnkeptNext;

static void MarkUnkept(uint64_t file, int unkept) {
    for (uint64_t& entry : Unkept) {
        if (entry == file)
            entry = 0;
    }
    if (unkept) {
        Unkept[UnkeptNext] = file;
        UnkeptNext = (UnkeptNext + 1) % UNKEPT_FILES;
    }
}

static int IsUnkept(uint64_t file) {
    for (uint64_t entry : Unkept) {
        if (entry == file)
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Files whose last save failed and that the player was told of: the menus
// save the settings at each entry of the main menu, and one notice a file
// says it, until a save of it goes through again.

enum { UNSAVED_FILES = 16 };
static uint64_t Unsaved[UNSAVED_FILES];   // the files' keys, 0 free
static int UnsavedNext;

// 1 when the file's failed save is news (then it is remembered).
static int NewUnsaved(uint64_t file) {
    for (uint64_t entry : Unsaved) {
        if (entry == file)
            return 0;
    }
    Unsaved[UnsavedNext] = file;
    UnsavedNext = (UnsavedNext + 1) % UNSAVED_FILES;
    return 1;
}

static void ForgetUnsaved(uint64_t file) {
    for (uint64_t& entry : Unsaved) {
        if (entry == file)
            entry = 0;
    }
}

void ForgetFileRefusals() {
    for (SaidRefusal& said : Said)
        said = {};
    SaidNext = 0;
    for (uint64_t& entry : Unkept)
        entry = 0;
    UnkeptNext = 0;
    for (uint64_t& entry : Unsaved)
        entry = 0;
    UnsavedNext = 0;
}

static void SayLine(const char* line) {
    ConsoleAddLine(line);
    // The console shows in races only: the menus show the line too.
    PostMenuNotice(line);
}

int TellFileRefused(const char* path, const char* shown, const unsigned char* bytes, int size, const char* problem) {
    if (!NewRefusal(path, bytes, size, problem))
        return 0;
    // The console keeps 99 characters a line.
    char line[160];
    std::snprintf(line, sizeof line, "%.60s refused: %s", shown ? shown : path, problem);
    SayLine(line);
    return 1;
}

// A refused file's bytes are copied beside it, as "<file>.refused", or
// "<file>.refused2" to "<file>.refused9" while an earlier copy of other
// bytes holds the name; a copy of the same bytes is kept as it is.  1 when
// the bytes are kept, their copy's path in `kept`.
static int KeepRefusedFile(const char* path, char* kept, int size) {
    for (int n = 1; n <= 9; n++) {
        const int length = n == 1 ? std::snprintf(kept, (size_t)size, "%s.refused", path)
                                  : std::snprintf(kept, (size_t)size, "%s.refused%d", path, n);
        if (length <= 0 || length >= size)
            return 0;
        if (PlatKeepCopy(path, kept))
            return 1;
    }
    return 0;
}

int ReadPlayerFile(const char* path, const char* shown, void* staging, int size, FileProblemFn problemOf) {
    const int read = ReadWholeFile(path, staging, size) == 1;
    // A file that is there but could not be read whole (too long for the
    // record, or empty) is refused as well: every check refuses no bytes,
    // naming the size its format wants.
    const char* problem = read                  ? problemOf((const unsigned char*)staging, LastFileSize)
                          : QueryFileSize(path) ? problemOf(nullptr, LastFileSize)
                                                : nullptr;
    if (!problem) {
        ForgetRefusal(path);
        MarkUnkept(FileKey(path), 0);
        return read;
    }
    const int bytes = LastFileSize;
    // The game falls back and may save the fall-back under the file's name
    // (the main menu saves the settings, a slot save rewrites the profile):
    // the player's bytes are copied aside first, whatever the loader does.
    char kept[160];
    const int onDisk = QueryFileSize(path);
    const int keptAside = onDisk && KeepRefusedFile(path, kept, (int)sizeof kept);
    MarkUnkept(FileKey(path), onDisk && !keptAside);
    if (TellFileRefused(path, shown, read ? (const unsigned char*)staging : nullptr, bytes, problem) && onDisk) {
        char line[200];
        if (keptAside)
            std::snprintf(line, sizeof line, "  kept as %.90s", kept);
        else
            std::snprintf(line, sizeof line, "  and no copy of it could be kept: the game will not save over it");
        SayLine(line);
    }
    LastFileSize = bytes;
    return 0;
}

// A save over a refused file that no copy keeps tries the copy again first
// (room may have been made since): kept, or the file gone, the save goes
// on; otherwise the player's bytes stay and the save is not made.
int WritePlayerFile(const char* path, int count, const void* buffer) {
    const uint64_t file = FileKey(path);
    if (IsUnkept(file)) {
        char kept[160];
        if (PlatFileSize(path) >= 0 && !KeepRefusedFile(path, kept, (int)sizeof kept)) {
            char line[200];
            std::snprintf(line, sizeof line, "%.90s not saved: its refused bytes have no copy", path);
            DebugLogText(line);
            return 0;
        }
        if (PlatFileSize(path) >= 0) {
            char line[200];
            std::snprintf(line, sizeof line, "%.60s kept as %.90s", path, kept);
            SayLine(line);
        }
        MarkUnkept(file, 0);
    }
    if (WriteWholeFile(path, count, buffer)) {
        ForgetUnsaved(file);
        return 1;
    }
    // The console has the failed save's line; the menus show no console, so
    // they are told too, with the reason a player can mend.
    if (NewUnsaved(file)) {
        char line[200];
        std::snprintf(line, sizeof line, "ERROR!! File save failed   >> %.60s bytes:%d <<", path, count);
        PostMenuNotice(line);
        if (PlatIsReadOnlyFile(path))
            std::snprintf(line, sizeof line, "  %.60s is read-only: it was not saved", path);
        else
            std::snprintf(line, sizeof line, "  %.60s could not be written: it was not saved", path);
        SayLine(line);
    }
    return 0;
}
