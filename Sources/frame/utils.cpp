#include "frame/utils.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/frame_state.h"
#include "platform/plat_clock.h"
#include "platform/plat_file.h"
#include "platform/plat_surface.h"

// ---------------------------------------------------------------------------
// Work buffers.

int WorkBuffersAllocated;
unsigned char* SoftTexels;
unsigned char* SoftOccupancy;
unsigned char* SoftPalettes;
uint16_t* DarkenTableStrong;
uint16_t* DarkenTableWeak;
int DarkenTablesBuilt;
unsigned char** ScanlineRows;
unsigned char** DepthRows;

// A failed allocation is not reported; the next buffer is still tried.
static void AllocationFailed() {}

static void* AllocBuffer(size_t bytes) {
    void* p = calloc(1, bytes);
    if (!p)
        AllocationFailed();
    return p;
}

void AllocWorkBuffers() {
    if (WorkBuffersAllocated)
        return;
    SoftTexels = (unsigned char*)AllocBuffer(WORK_BUFFER_BYTES);
    SoftOccupancy = (unsigned char*)AllocBuffer(WORK_BUFFER_BYTES);
    SoftPalettes = (unsigned char*)AllocBuffer(WORK_BUFFER_BYTES);
    DarkenTableStrong = (uint16_t*)AllocBuffer(DARKEN_BUFFER_BYTES);
    DarkenTableWeak = (uint16_t*)AllocBuffer(DARKEN_BUFFER_BYTES);
    ScanlineRows = (unsigned char**)AllocBuffer(SCANLINE_TABLE_ENTRIES * sizeof(unsigned char*));
    DepthRows = (unsigned char**)AllocBuffer(SCANLINE_TABLE_ENTRIES * sizeof(unsigned char*));
    WorkBuffersAllocated = 1;
}

void FreeWorkBuffers() {
    if (!WorkBuffersAllocated)
        return;
    free(SoftTexels);
    free(SoftOccupancy);
    free(SoftPalettes);
    free(DarkenTableStrong);
    free(DarkenTableWeak);
    free(ScanlineRows);
    free(DepthRows);
    SoftTexels = SoftOccupancy = SoftPalettes = nullptr;
    DarkenTableStrong = DarkenTableWeak = nullptr;
    ScanlineRows = DepthRows = nullptr;
    DarkenTablesBuilt = 0;   // they went with their buffers
    WorkBuffersAllocated = 0;
}

// ---------------------------------------------------------------------------
// The pixel format.

int ReadPixelFormat(PlatSurface* surface) {
    PixelBitCount = RedMaskBits = GreenMaskBits = BlueMaskBits = 0;
    PlatPixelFormatDesc desc;
    if (!surface || PlatSurfaceGetPixelFormat(surface, &desc) != DD_OK)
        return 0;
    PixelBitCount = desc.bitCount;
    // Counted from bit 0 upwards: blue, then green, then red, each run of
    // set bits starting where the previous one ended.
    int bit = 0;
    const uint32_t masks[3] = {desc.blueMask, desc.greenMask, desc.redMask};
    int* counts[3] = {&BlueMaskBits, &GreenMaskBits, &RedMaskBits};
    for (int m = 0; m < 3; m++) {
        while (bit < 32 && ((masks[m] >> bit) & 1)) {
            (*counts[m])++;
            bit++;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Screenshots.

enum { TGA_HEADER_BYTES = 18 };

static void PutLe16(unsigned char* p, int value) {
    p[0] = (unsigned char)(value & 0xFF);
    p[1] = (unsigned char)((value >> 8) & 0xFF);
}

// One 16-bit row as blue, green, red bytes, each channel widened by
// repeating its top bits.
static void Widen16Row(const unsigned char* row, int width, int greenBits, unsigned char* out) {
    for (int x = 0; x < width; x++) {
        const unsigned int p = (unsigned int)(row[2 * x] | row[2 * x + 1] << 8);
        unsigned int r, g, b;
        if (greenBits == 6) {
            r = (p >> 11) & 31;
            g = (p >> 5) & 63;
            b = p & 31;
            out[1] = (unsigned char)(g << 2 | g >> 4);
        } else {
            r = (p >> 10) & 31;
            g = (p >> 5) & 31;
            b = p & 31;
            out[1] = (unsigned char)(g << 3 | g >> 2);
        }
        out[0] = (unsigned char)(b << 3 | b >> 2);
        out[2] = (unsigned char)(r << 3 | r >> 2);
        out += 3;
    }
}

int SaveScreenshotTga(const char* path, PlatSurface* surface) {
    PlatPixelFormatDesc desc;
    if (!path || !surface || PlatSurfaceGetPixelFormat(surface, &desc) != DD_OK)
        return 0;
    void* bits = nullptr;
    int pitch = 0;
    if (PlatSurfaceLock(surface, nullptr, PLAT_WAIT | PLAT_LOCK_READONLY, &bits, &pitch) != DD_OK)
        return 0;

    const int width = PlatSurfaceWidth(surface), height = PlatSurfaceHeight(surface);
    const int depth = desc.bitCount == 16 ? 24 : desc.bitCount;
    const size_t rowBytes = (size_t)width * (size_t)depth / 8;
    const size_t size = TGA_HEADER_BYTES + rowBytes * (size_t)height;
    unsigned char* image = (unsigned char*)calloc(1, size);
    if (!image) {
        PlatSurfaceUnlock(surface);
        return 0;
    }
    image[2] = 2;   // uncompressed true colour
    PutLe16(image + 12, width);
    PutLe16(image + 14, height);
    image[16] = (unsigned char)depth;
    image[17] = 0x20;   // rows stored top to bottom

    int greenBits = 0;
    for (uint32_t m = desc.greenMask; m; m >>= 1)
        greenBits += (int)(m & 1);
    const unsigned char* row = (const unsigned char*)bits;
    unsigned char* out = image + TGA_HEADER_BYTES;
    for (int y = 0; y < height; y++, row += pitch, out += rowBytes) {
        if (desc.bitCount == 16)
            Widen16Row(row, width, greenBits, out);
        else
            memcpy(out, row, rowBytes);
    }
    const int unlocked = PlatSurfaceUnlock(surface) == DD_OK;
    // Written whole through a temporary file: a failed screenshot leaves
    // no partial file behind.
    const int written = PlatWriteFileAtomic(path, image, size);
    free(image);
    return written && unlocked;
}

// ---------------------------------------------------------------------------
// Deleting a folder tree.

// Walks the folder's entries: `file` for each file and link, and for each
// folder whose name does not begin with '.' (those are never entered) its
// own entries, then `afterFolder`; the AND of every result.
typedef int (*TreeStep)(const char* path);

static int WalkContents(const char* folder, TreeStep file, TreeStep afterFolder) {
    char pattern[PLAT_MAX_PATH];
    if (snprintf(pattern, sizeof pattern, "%s\\*", folder) >= (int)sizeof pattern)
        return 0;
    PlatFindData data;
    PlatFind* find = PlatFindFirst(pattern, &data);
    if (!find)
        return 1;
    int result = 1;
    do {
        char child[PLAT_MAX_PATH];
        if (snprintf(child, sizeof child, "%s\\%s", folder, data.name) >= (int)sizeof child) {
            result = 0;
            continue;
        }
        if (data.isDirectory) {
            if (data.name[0] == '.')
                continue;
            const int inner = WalkContents(child, file, afterFolder);
            result = afterFolder(child) && inner && result;
        } else {
            result = file(child) && result;
        }
    } while (PlatFindNext(find, &data));
    PlatFindClose(find);
    return result;
}

// A read-only file cannot be deleted.
static int DeleteTreeFile(const char* path) { return !PlatIsReadOnlyFile(path) && PlatDeleteFile(path); }

// The folder that holds `path`: the part before its last separator, or the
// current folder.
static void ParentFolder(const char* path, char* parent, int size) {
    const char* cut = nullptr;
    for (const char* p = path; *p; p++) {
        if (*p == '\\' || *p == '/')
            cut = p;
    }
    if (!cut)
        snprintf(parent, (size_t)size, ".");
    else if (cut == path)
        snprintf(parent, (size_t)size, "\\");
    else
        snprintf(parent, (size_t)size, "%.*s", (int)(cut - path), path);
}

// A name holding a '\' is split by the game's paths into folders that are
// not there, so the deletion could not reach it: the folder stays.
static int NameReachable(const char* child, const char* name, int isDirectory) {
    if (strchr(name, '\\'))
        return 0;
    if (isDirectory)
        return PlatIsDirectory(child);
    return PlatFileExists(child) || PlatIsSymlink(child);
}

// Meets the folder's entries as the deletion will: a file the player made
// read-only, a folder that could not be emptied (read-only, or named with a
// leading '.', which the deletion never enters), a name too long to reach
// or one the game's paths cannot name.
static int BlockBelow(const char* folder) {
    if (PlatIsReadOnlyFolder(folder))
        return TREE_FOLDER_STUCK;
    char pattern[PLAT_MAX_PATH];
    if (snprintf(pattern, sizeof pattern, "%s\\*", folder) >= (int)sizeof pattern)
        return TREE_FOLDER_STUCK;
    PlatFindData data;
    PlatFind* find = PlatFindFirst(pattern, &data);
    if (!find)
        return TREE_DELETABLE;
    int block = TREE_DELETABLE;
    do {
        char child[PLAT_MAX_PATH];
        if (snprintf(child, sizeof child, "%s\\%s", folder, data.name) >= (int)sizeof child)
            block = TREE_FOLDER_STUCK;
        else if (!NameReachable(child, data.name, data.isDirectory))
            block = TREE_FOLDER_STUCK;
        else if (data.isDirectory)
            block = data.name[0] == '.' ? TREE_FOLDER_STUCK : BlockBelow(child);
        else if (PlatIsReadOnlyFile(child))
            block = TREE_READ_ONLY_FILE;
    } while (block == TREE_DELETABLE && PlatFindNext(find, &data));
    PlatFindClose(find);
    return block;
}

int TreeDeleteBlock(const char* path) {
    if (!path || !*path || !PlatIsDirectory(path) || PlatIsSymlink(path))
        return TREE_FOLDER_STUCK;
    char parent[PLAT_MAX_PATH];
    ParentFolder(path, parent, (int)sizeof parent);
    if (PlatIsReadOnlyFolder(parent))
        return TREE_PARENT_READ_ONLY;
    return BlockBelow(path);
}

// A tree that holds anything the deletion could not remove is left whole:
// the player keeps every file of it, not only the one that would not go.
int DeleteDirectoryTree(const char* path) {
    if (TreeDeleteBlock(path) != TREE_DELETABLE)
        return 0;
    const int contents = WalkContents(path, DeleteTreeFile, PlatRemoveDir);
    return PlatRemoveDir(path) && contents;
}

// ---------------------------------------------------------------------------
// Arithmetic and timing.

int MulDiv64(int a, int b, int c) {
    if (c == 0)
        return 0;
    const int64_t q = (int64_t)a * (int64_t)b / (int64_t)c;
    if (q > INT_MAX)
        return INT_MAX;
    if (q < INT_MIN)
        return INT_MIN;
    return (int)q;
}

static uint64_t cycleStart;

void StartCycleTimer() { cycleStart = PlatCycleCounter(); }

uint32_t CycleTimerReading(uint64_t start, uint64_t now) {
    const int64_t elapsed = (int64_t)(now - start);
    return elapsed > CYCLE_TIMER_OVERHEAD ? (uint32_t)(elapsed - CYCLE_TIMER_OVERHEAD) : 0;
}

uint32_t ReadCycleTimer() { return CycleTimerReading(cycleStart, PlatCycleCounter()); }

void FloatToInt(int* out, float value) { *out = (int)std::lrintf(value); }

// The shared generator: seed = seed x 214013 + 2531011, value = bits 16..30.
// The tick, the frame and the network thread all draw from it, so the seed
// moves by compare-and-swap.
static std::atomic<uint32_t> randomSeed{1};

int GameRandom() {
    uint32_t seed = randomSeed.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = seed * 214013u + 2531011u;
    } while (!randomSeed.compare_exchange_weak(seed, next, std::memory_order_relaxed));
    return (int)((next >> 16) & 0x7FFF);
}

void GameRandomSeed(uint32_t seed) { randomSeed.store(seed, std::memory_order_relaxed); }

uint32_t GameRandomState() { return randomSeed.load(std::memory_order_relaxed); }
