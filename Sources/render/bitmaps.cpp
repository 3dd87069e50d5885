/*
 * Loads archived bitmaps, decodes them, and puts their pixels or colours onto platform surfaces.
 * LoadBitmapFromVfs picks a buffer through BufferFor, reads the file and decodes it. Each failure
 * goes to RefusePicture, which logs every refusal but writes to stderr only when the path's key is
 * not among the sixteen kept. CopyBitmapToSurface converts pixels through the surface's format.
 * ColourMatch finds a surface pixel value by writing it into pixel (0, 0) and reading it back, and
 * SetSourceColourKey uses that value for both ends of the key.
 */
#include "render/bitmaps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/fileio.h"
#include "frame/vfs.h"
#include "platform/plat_surface.h"

// The decoder's file buffer: one picture at a time.  A larger picture (a
// true-colour font strip) goes into a buffer kept for the run and grown to
// the largest read, so a race start that loads it again allocates nothing.
static uint8_t BitmapFileBuffer[BMP_FILE_CAPACITY];
static uint8_t* LargeBitmapBuffer;
static int LargeBitmapCapacity;

// The pictures refused this run: each is said once, as the hand-overs load
// the same pictures again at every race.
enum { SAID_PICTURES = 16 };
static uint32_t SaidPictures[SAID_PICTURES];
static int SaidPictureNext;
static char LastRefusal[200];

// Folds '/' to '\\' and A-Z to lower case, so "A/b" and "a\\B" get one key; the final OR 1 keeps a
// key from matching a cleared slot's 0.
static uint32_t PathKey(const char* path) {
    uint32_t hash = 2166136261u;
    for (const char* p = path; *p; p++) {
        const int c = *p == '/' ? '\\' : *p >= 'A' && *p <= 'Z' ? *p + 32 : *p;
        hash = (hash ^ (uint32_t)(unsigned char)c) * 16777619u;
    }
    return hash | 1;
}

static void RefusePicture(const char* path, int size, const char* why) {
    snprintf(LastRefusal, sizeof LastRefusal, "picture %.100s (%d bytes) refused: %s", path, size, why);
    DebugLogText(LastRefusal);
    const uint32_t key = PathKey(path);
    // Only the sixteen kept keys are checked, so a key overwritten as the ring wraps is said
    // again.
    for (uint32_t said : SaidPictures) {
        if (said == key)
            return;
    }
    SaidPictures[SaidPictureNext] = key;
    SaidPictureNext = (SaidPictureNext + 1) % SAID_PICTURES;
    fprintf(stderr, "quorvix: %s\n", LastRefusal);
}

const char* BitmapRefusal() { return LastRefusal; }

void ForgetBitmapRefusals() {
    for (uint32_t& said : SaidPictures)
        said = 0;
    SaidPictureNext = 0;
    LastRefusal[0] = 0;
}

// The buffer a file of `size` bytes is read into, or null (and why).
static uint8_t* BufferFor(int size, const char** why) {
    // Every picture up to BMP_FILE_CAPACITY shares one static buffer, so a BmpImage from an
    // earlier load points at overwritten bytes.
    if (size <= BMP_FILE_CAPACITY)
        return BitmapFileBuffer;
    if (size > BMP_LARGEST_FILE) {
        *why = "larger than any picture the game takes";
        return nullptr;
    }
    // The buffer only grows; if realloc fails the old block and its capacity stay as they were.
    if (size > LargeBitmapCapacity) {
        uint8_t* grown = (uint8_t*)realloc(LargeBitmapBuffer, (size_t)size);
        if (!grown) {
            *why = "there is no memory for it";
            return nullptr;
        }
        LargeBitmapBuffer = grown;
        LargeBitmapCapacity = size;
    }
    return LargeBitmapBuffer;
}

int LoadBitmapFromVfs(const char* path, BmpImage* out) {
    memset(out, 0, sizeof *out);
    const int size = VfsFileSize(path);
    // A missing file leaves *out cleared and logs no refusal.
    if (size <= 0)
        return 0;   // not archived: the caller's surface keeps its pixels
    const char* why = nullptr;
    uint8_t* buffer = BufferFor(size, &why);
    if (!buffer) {
        RefusePicture(path, size, why);
        return 0;
    }
    const int got = VfsReadFile(path, buffer, size);
    if (got != size) {
        RefusePicture(path, size, "it could not be read");
        return 0;
    }
    if (!DecodeBmp(buffer, got, out)) {
        RefusePicture(path, size, "not a bitmap the game takes");
        return 0;
    }
    return 1;
}

int CopyBitmapToSurface(PlatSurface* surface, const BmpImage* bitmap) {
    if (!surface || !bitmap || !bitmap->bits)
        return BITMAP_E_FAIL;
    // Restored before it is locked, so a lost surface can take the pixels.
    PlatSurfaceRestore(surface);
    const int format = PlatSurfaceFormat(surface);
    const int bytes = PlatPixelFormatBytes(format);
    // Each side is clipped to the smaller of bitmap and surface, e.g. a 700-wide bitmap on a
    // 640-wide surface copies 640 columns.
    const int width = bitmap->width < PlatSurfaceWidth(surface) ? bitmap->width : PlatSurfaceWidth(surface);
    const int height = bitmap->height < PlatSurfaceHeight(surface) ? bitmap->height : PlatSurfaceHeight(surface);
    if (width <= 0 || height <= 0)
        return DD_OK;
    const PlatRect rect = {0, 0, width, height};
    void* bits = nullptr;
    int pitch = 0;
    const int result = PlatSurfaceLock(surface, &rect, PLAT_WAIT, &bits, &pitch);
    if (result != DD_OK)
        return result;
    for (int y = 0; y < height; y++) {
        // Rows step by the pitch the lock returned, not by width times bytes.
        uint8_t* row = (uint8_t*)bits + (long)y * pitch;
        for (int x = 0; x < width; x++) {
            const uint32_t rgb = BmpPixelRgb(*bitmap, x, y);
            const uint32_t pixel = PlatPixelFromRgb(format, (int)(rgb >> 16 & 255), (int)(rgb >> 8 & 255), (int)(rgb & 255));
            // Copies the first `bytes` bytes of the converted value, never more than 4.
            memcpy(row + x * bytes, &pixel, (size_t)(bytes < 4 ? bytes : 4));
        }
    }
    PlatSurfaceUnlock(surface);
    return DD_OK;
}

uint32_t ColourMatch(PlatSurface* surface, uint32_t colour) {
    if (!surface)
        return 0xFFFFFFFFu;
    const int format = PlatSurfaceFormat(surface);
    const int bytes = PlatPixelFormatBytes(format);
    const PlatRect corner = {0, 0, 1, 1};
    void* bits = nullptr;
    int pitch = 0;
    int result = DDERR_WASSTILLDRAWING;
    // Retries only while the lock reports the surface still drawing.
    for (int i = 0; i < PLAT_STILL_DRAWING_RETRIES && result == DDERR_WASSTILLDRAWING; i++)
        result = PlatSurfaceLock(surface, &corner, 0, &bits, &pitch);
    if (result != DD_OK)
        return 0xFFFFFFFFu;
    uint8_t* pixel = (uint8_t*)bits;
    uint8_t old[4] = {};
    const size_t n = (size_t)(bytes < 4 ? bytes : 4);
    memcpy(old, pixel, n);
    if (colour != 0xFFFFFFFFu) {
        // GDI order puts red in the low byte: 0x0000FF is red, passed to PlatPixelFromRgb as r =
        // 255.
        const uint32_t value = PlatPixelFromRgb(format, (int)(colour & 255), (int)(colour >> 8 & 255), (int)(colour >> 16 & 255));
        memcpy(pixel, &value, n);
    }
    uint32_t read = 0;
    memcpy(&read, pixel, n);
    // The old pixel is put back before unlocking, so the surface looks unchanged.
    memcpy(pixel, old, n);
    PlatSurfaceUnlock(surface);
    const int bitCount = bytes * 8;
    // Masked to the pixel's width: a 2-byte format keeps the low 16 bits.
    return bitCount >= 32 ? read : read & ((1u << bitCount) - 1u);
}

int SetSourceColourKey(PlatSurface* surface, uint32_t colour) {
    const uint32_t key = ColourMatch(surface, colour);
    // A failed lock passes 0xFFFFFFFF on as both ends of the key.
    return PlatSurfaceSetColourKey(surface, 1, key, key);
}
