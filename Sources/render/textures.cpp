/*
 * Loads the race's textures into numbered slots, either through the device back end's TextureAdd
 * or, when RenderKind is 0, by converting each picture into a 256-entry palette block plus an
 * 8-bit rectangle placed in shared texel pages. PrepareTrackGraphics drives everything. It resets
 * every slot record, sets the render flags, then loads the textures named by the scenery and car
 * triangles (modes from TrackTextureMode and CarTextureMode), then fixed ranges chosen by track
 * group. LoadTextureSlot tries the asset folder, then the fallback folder, and marks the slot
 * missing when both fail. The software areas must be aligned and cleared by the preparation before
 * any conversion.
 */
#include "render/textures.h"

#include <cstdio>
#include <cstring>

#include "frame/display.h"
#include "frame/fileio.h"
#include "frame/frame_state.h"
#include "platform/plat_surface.h"
#include "race/race_state.h"
#include "render/bitmaps.h"
#include "render/d3d_textures.h"
#include "render/dial_map.h"
#include "render/lookup_tables.h"
#include "render/objects.h"
#include "render/render_state.h"
#include "track/asset_paths.h"
#include "track/track_state.h"

// One record per slot for the software path. It holds the picture's size, its place in its page,
// the page start, the palette block, the load mode (keyClass) and kind: 1 for a darkening mask, 2
// for TrackGroup 4 numbers 2028 to 2042.
SoftTexturePage SoftTexturePages[TEXTURE_SLOTS];
int32_t TextureIdTable[TEXTURE_SLOTS];
// -1 after the preparation and 0 once loaded. LoadTextureSlot returns -1 for a slot already at 0,
// so a number named by many triangles loads once.
int32_t TextureSlotState[TEXTURE_SLOTS];
// Set to 1 when both folders failed. Later requests for the slot return 0 without touching the
// disk, until the next preparation clears it.
uint8_t TextureMissing[TEXTURE_SLOTS];
int32_t TextureRenderFlags[TEXTURE_SLOTS];
// Counts successful loads. The preparation sizes LoadProgressStep from the previous race's count
// before setting it back to 0.
int TexturesLoaded;
float LoadProgressStep;
// Byte offset from SoftPaletteBase of the next free palette block. It moves on one
// SOFT_PALETTE_BLOCK only after a successful conversion.
int PaletteOffset;
// The highest texel offset from SoftTexelBase written by any conversion since the preparation.
int SoftTexelHigh;
// Holds the mode of the load in progress. LoadTextureSlot returns it to 0 at its normal end, but
// its early returns leave it set.
int CurrentTextureMode;
// 1 when TrackMapTexture gave a map number and that slot was asked to load, whether or not the
// load succeeded.
int TrackMapLoaded;
int AltTextureSet;

// Both bounds are inclusive.
struct NumberRange {
    int first, last;
};

// Linear scan over the ranges. For example, 1087 matches {1085, 1089}, while 1090 matches nothing
// in DarkeningMasks.
static int InRanges(int n, const NumberRange* ranges, int count) {
    for (int i = 0; i < count; i++) {
        if (n >= ranges[i].first && n <= ranges[i].last)
            return 1;
    }
    return 0;
}
// Takes its count from the array's size, so it only works on a real array, not a pointer.
#define IN_RANGES(n, table) InRanges(n, table, (int)(sizeof table / sizeof table[0]))

// ---------------------------------------------------------------------------
// Load modes and darkening kinds.

static const NumberRange TrackKeyed[] = {
    {2, 2}, {30, 33}, {35, 37}, {79, 84}, {111, 111}, {159, 168}, {170, 172}, {191, 191}, {280, 280}, {631, 631},
    {1712, 1712},
};

// Like TrackKeyed above, these are the numbers whose pictures load colour-keyed (mode 3) when they
// are named by car triangles.
static const NumberRange CarKeyed[] = {
    {1000, 1002}, {1010, 1010}, {1012, 1014}, {1016, 1016}, {1018, 1018}, {1020, 1020}, {1023, 1027}, {1036, 1038},
    {1049, 1053}, {1056, 1059}, {1064, 1066}, {1068, 1070}, {1072, 1072}, {1076, 1077}, {1079, 1079}, {1081, 1082},
    {1084, 1084}, {1091, 1091}, {1094, 1094}, {1096, 1096}, {1100, 1102}, {1111, 1113}, {1115, 1116}, {1118, 1118},
    {1120, 1120}, {1122, 1122}, {1124, 1128}, {1136, 1138}, {1140, 1140}, {1143, 1144}, {1147, 1147}, {1151, 1152},
    {1157, 1159}, {1164, 1164}, {1170, 1170}, {1172, 1173}, {1176, 1179}, {1181, 1182}, {1191, 1194}, {1196, 1196},
    {1200, 1202}, {1212, 1212}, {1224, 1227}, {1236, 1238}, {1240, 1240}, {1247, 1247}, {1257, 1259}, {1264, 1264},
    {1270, 1270}, {1276, 1276}, {1281, 1282}, {1300, 1302}, {1312, 1312}, {1324, 1327}, {1336, 1338}, {1340, 1340},
    {1347, 1347}, {1357, 1359}, {1364, 1364}, {1370, 1370}, {1376, 1376}, {1381, 1382}, {1400, 1402}, {1412, 1412},
    {1438, 1438}, {1440, 1440}, {1447, 1447}, {1500, 1502}, {1512, 1512}, {1538, 1538}, {1600, 1602}, {1612, 1612},
    {1638, 1638}, {1695, 1695}, {1697, 1697}, {1700, 1702}, {1704, 1704}, {1706, 1706}, {1712, 1714}, {1738, 1741},
    {1777, 1777},
};

// The textures that have a stipple picture for a device that cannot blend.
static const NumberRange StippleNumbers[] = {
    {1030, 1030}, {1040, 1040}, {1074, 1074}, {1085, 1089}, {1093, 1093}, {1119, 1119}, {1121, 1121},
    {1145, 1145}, {1148, 1148}, {1165, 1165}, {1699, 1699}, {1708, 1708}, {1801, 1802}, {1806, 1806},
    {2044, 2058},
};

// Software path: textures drawn as darkening masks instead of texels.
static const NumberRange DarkeningMasks[] = {
    {1011, 1011}, {1030, 1030}, {1040, 1040}, {1074, 1074}, {1085, 1089}, {1093, 1093}, {1119, 1119},
    {1121, 1121}, {1145, 1145}, {1148, 1148}, {1165, 1166}, {1699, 1699}, {1708, 1708}, {1801, 1802},
    {1806, 1806}, {2044, 2058},
};

// Every per-slot table is indexed only after passing this check.
static int ValidSlot(int slot) { return slot >= TEXTURE_FIRST && slot <= TEXTURE_LAST; }

// Returns 3 (colour-keyed) or -1 (plain).
int TrackTextureMode(int number) { return IN_RANGES(number, TrackKeyed) ? 3 : -1; }

// Besides choosing the mode, on the software path it presets the slot's kind. ConvertSoftTexture
// writes every other record field but not kind, so the preset survives the load.
int CarTextureMode(int number) {
    if (IN_RANGES(number, CarKeyed))
        return 3;
    // The 1030 to 1708 window narrows StippleNumbers. For example, 1801 is listed but stays -1
    // here; LoadTextureSlot itself forces mode 3 for 1801 on such a device.
    if (StippleOnly && number >= 1030 && number <= 1708 && IN_RANGES(number, StippleNumbers))
        return 3;
    if (RenderKind == 0 && ValidSlot(number)) {
        if (IN_RANGES(number, DarkeningMasks))
            SoftTexturePages[number].kind = 1;
        else if (TrackGroup == 4 && number >= 2028 && number <= 2042)
            SoftTexturePages[number].kind = 2;
    }
    return -1;
}

// Maps a 640-wide layout coordinate onto the surface, multiplying in 64 bits before dividing. On
// an 800-wide surface, x = 320 gives 400.
int ScaleLayoutX(int x) { return (int)((long long)x * SurfaceWidth / 640); }
// Same for a 480-high layout: y = 240 on a 600-high surface gives 300.
int ScaleLayoutY(int y) { return (int)((long long)y * SurfaceHeight / 480); }

// ---------------------------------------------------------------------------
// Render flags of the slots.

static void SetFlags(int first, int last, int flags) {
    // No bounds check is made; every caller passes constant ranges.
    for (int n = first; n <= last; n++)
        TextureRenderFlags[n] = flags;
}

// Later writes override earlier ones, so the order matters. The first list gets 1, the second 2,
// then single slots and track-dependent overrides follow. The preparation later ORs 4 and 8 into
// slots 1860 to 1880.
static void SetRenderFlags() {
    static const NumberRange multiplicative[] = {
        {1011, 1011}, {1030, 1030}, {1040, 1040}, {1074, 1074}, {1085, 1089}, {1119, 1119}, {1121, 1121},
        {1145, 1145}, {1148, 1148}, {1165, 1166}, {1699, 1699}, {1708, 1708}, {1809, 1809}, {2014, 2014},
    };
    static const NumberRange additive[] = {
        {1814, 1823}, {1831, 1831}, {1834, 1848}, {1850, 1859}, {2000, 2013}, {2020, 2043},
    };
    for (const NumberRange& r : multiplicative)
        SetFlags(r.first, r.last, 1);
    // Slot 1 is the only flag taken from AltTextureSet.
    TextureRenderFlags[1] = AltTextureSet ? 2 : 1;
    for (const NumberRange& r : additive)
        SetFlags(r.first, r.last, 2);
    // Runs after the second list, so it turns 2020 from 2 back to 1.
    if (TrackGroup == 7)
        TextureRenderFlags[2020] = 1;
    if (TrackGroup == 5 || TrackCode == 78 || TrackCode == 79)
        TextureRenderFlags[510] = 2;
    for (int n : {1801, 1802, 1806})
        TextureRenderFlags[n] = 5;
    // 7 on a device that can only stipple, 6 otherwise.
    SetFlags(2044, 2058, StippleOnly ? 7 : 6);
    for (int n : {1800, 1805, 1807})
        TextureRenderFlags[n] = 12;
}

// ---------------------------------------------------------------------------
// The software conversion.

static int PageCount() {
    // Counts whole pages that fit in both the texel and occupancy areas after alignment. Taking
    // the smaller count means an offset found in the occupancy pages is also valid in the texel
    // pages.
    if (!SoftTexelBase || !SoftOccupancyBase || !SoftTexels || !SoftOccupancy)
        return 0;
    // Bytes from the aligned base to the end of the unaligned buffer.
    const long texel = (long)(SoftTexels + WORK_BUFFER_BYTES - SoftTexelBase) / SOFT_PAGE_BYTES;
    const long occupancy = (long)(SoftOccupancy + WORK_BUFFER_BYTES - SoftOccupancyBase) / SOFT_PAGE_BYTES;
    return (int)(texel < occupancy ? texel : occupancy);
}

// The first free width x height rectangle of cells, scanning the pages in
// order and each page row by row; its offset from the occupancy base, or -1.
static long FindTexelRoom(int width, int height) {
    const int pages = PageCount();
    for (int p = 0; p < pages; p++) {
        const uint8_t* page = SoftOccupancyBase + (long)p * SOFT_PAGE_BYTES;
        for (int y = 0; y + height <= SOFT_PAGE_SIDE; y++) {
            int x = 0;
            while (x + width <= SOFT_PAGE_SIDE) {
                // The rightmost used cell of the rectangle; the next try
                // starts past it.
                int used = -1;
                for (int r = y; r < y + height; r++) {
                    const uint8_t* row = page + r * SOFT_PAGE_SIDE;
                    // Scans right to left and stops at a column already known to be used. For
                    // example, with width 4 at x = 0, a row with cell 2 set gives used = 2. The
                    // next row then only looks at column 3; if that is set, used = 3 and the next
                    // try starts at x = 4.
                    for (int c = x + width - 1; c > used && c >= x; c--) {
                        if (row[c]) {
                            used = c;
                            break;
                        }
                    }
                }
                // No used cell anywhere in the rectangle: its offset is returned.
                if (used < 0)
                    return (long)p * SOFT_PAGE_BYTES + y * SOFT_PAGE_SIDE + x;
                // Any start from x up to used would still cover column used, so those starts are
                // skipped.
                x = used + 1;
            }
        }
    }
    return -1;
}

// The picture of one texture in the frame's pixel format, 256 x 256 at most.
static uint16_t TexturePixels[SOFT_PAGE_SIDE * SOFT_PAGE_SIDE];
// Quantising: palette index + 1 of each pixel value of the texture being
// converted (0: not in its palette yet).
static uint16_t PaletteLookup[65536];

// Six green bits means 565; anything else is treated as 1555.
static int FramePixelFormat() { return GreenMaskBits == 6 ? PLAT_PF_RGB565 : PLAT_PF_XRGB1555; }

// The formatted line is cut to fit 320 bytes.
static void DebugLine(const char* format, const char* text) {
    char line[320];
    snprintf(line, sizeof line, format, text);
    DebugLogText(line);
}

// The index of the palette entry nearest in colour (a texture of more than
// 256 colours: the rest take their nearest entry).
static int NearestEntry(const uint16_t* block, int count, uint16_t pixel, int format) {
    int r, g, b;
    PlatRgbFromPixel(format, pixel, &r, &g, &b, nullptr);
    // Squared RGB distance. Only a strictly smaller distance replaces the best, so a tie keeps the
    // lower index.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < count; i++) {
        int er, eg, eb;
        PlatRgbFromPixel(format, block[i], &er, &eg, &eb, nullptr);
        const int d = (r - er) * (r - er) + (g - eg) * (g - eg) + (b - eb) * (b - eb);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Returns 1 on success and -1 on any failure. Failures before the room search write nothing to the
// shared areas. It does not advance PaletteOffset; LoadTextureSlot does that after success.
int ConvertSoftTexture(const char* path, int number, int mode) {
    if (!ValidSlot(number))
        return -1;
    DebugLine("-Intentando cargar: %s", path);
    BmpImage image;
    if (!LoadBitmapFromVfs(path, &image))
        return -1;
    DebugLogText(" Carga completa");
    // A picture larger than a page cannot be drawn from one.
    if (image.width > SOFT_PAGE_SIDE || image.height > SOFT_PAGE_SIDE)
        return -1;
    DebugLogText(" Alocada surface ok");

    const int format = FramePixelFormat();
    const int w = image.width, h = image.height;
    // Paletted picture in keyed mode. A near-black entry such as (5, 3, 0) becomes (14, 14, 14).
    if (mode == 3 && image.bitCount <= 8) {
        // Colour-keyed: entry 0 is the hole, near-black entries are lifted
        // so that they stay opaque.
        uint16_t palette[256] = {};
        for (int i = 0; i < image.paletteCount; i++) {
            int r = image.palette[i][0], g = image.palette[i][1], b = image.palette[i][2];
            if (r < 10 && g < 10 && b < 10)
                r = g = b = 14;
            palette[i] = (uint16_t)PlatPixelFromRgb(format, r, g, b);
        }
        // Set after the loop, so entry 0 is the hole whatever its colour.
        palette[0] = 0;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++)
                TexturePixels[y * w + x] = palette[BmpPixelIndex(image, x, y)];
        }
    } else {
        // True-colour pictures and every unkeyed mode come here. Only an exact 0 value escapes the
        // lift, so only pure black stays black.
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                const uint32_t rgb = BmpPixelRgb(image, x, y);
                // The colour is packed with red in bits 16 to 23 and blue in the low byte.
                int r = (int)(rgb >> 16), g = (int)(rgb >> 8 & 255), b = (int)(rgb & 255);
                // A keyed true-colour picture: black is the hole.
                if (mode == 3 && rgb != 0 && r < 10 && g < 10 && b < 10)
                    r = g = b = 14;
                TexturePixels[y * w + x] = (uint16_t)PlatPixelFromRgb(format, r, g, b);
            }
        }
    }

    // Room is sought before the palette check, and cells are only marked after both succeed.
    const long offset = FindTexelRoom(w, h);
    // The 256-entry block at PaletteOffset must end inside the palette buffer.
    if (offset < 0 || !SoftPaletteBase || !SoftPalettes ||
        SoftPaletteBase + PaletteOffset + SOFT_PALETTE_BLOCK > SoftPalettes + WORK_BUFFER_BYTES)
        return -1;
    uint16_t* block = (uint16_t*)(SoftPaletteBase + PaletteOffset);
    uint8_t* texels = SoftTexelBase + offset;
    uint8_t* cells = SoftOccupancyBase + offset;
    int count = 0;
    // Entries this texture does not use stay 0.
    for (int i = 0; i < 256; i++)
        block[i] = 0;
    // Cleared for each texture, because the indices refer to this texture's block alone.
    memset(PaletteLookup, 0, sizeof PaletteLookup);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const uint16_t pixel = TexturePixels[y * w + x];
            // The table stores index + 1, so an unseen value gives -1.
            int index = PaletteLookup[pixel] - 1;
            if (index < 0) {
                // The first 256 distinct values get entries in order of first appearance. Later
                // values take their nearest entry, which is not cached, so each repeat searches
                // again.
                if (count < 256) {
                    index = count++;
                    block[index] = pixel;
                    PaletteLookup[pixel] = (uint16_t)(index + 1);
                } else {
                    index = NearestEntry(block, count, pixel, format);
                }
            }
            // Texel rows are spaced by the page side, not by the picture width.
            texels[y * SOFT_PAGE_SIDE + x] = (uint8_t)index;
        }
        // Marks the row's cells used, so later searches place nothing over them.
        memset(cells + y * SOFT_PAGE_SIDE, 1, (size_t)w);
    }
    // The offset of the last texel, offset + (h - 1) * SOFT_PAGE_SIDE + w - 1.
    const long high = offset + (long)(h - 1) * SOFT_PAGE_SIDE + w - 1;
    if (high > SoftTexelHigh)
        SoftTexelHigh = (int)high;

    SoftTexturePage& record = SoftTexturePages[number];
    record.width = w;
    record.height = h;
    // FindTexelRoom built the offset as page * SOFT_PAGE_BYTES + y * SOFT_PAGE_SIDE + x. These
    // three lines take x, y and the page start back out of it.
    record.pageX = (int32_t)(offset % SOFT_PAGE_SIDE);
    record.pageY = (int32_t)(offset / SOFT_PAGE_SIDE % SOFT_PAGE_SIDE);
    record.page = SoftTexelBase + offset / SOFT_PAGE_BYTES * SOFT_PAGE_BYTES;
    record.palette = block;
    record.keyClass = mode;
    return 1;
}

// ---------------------------------------------------------------------------
// Slots.

static void TexturePath(char* out, int size, const char* folder, int number, int small, int stipple) {
    // Folder, number padded to four digits, then "b" for small, "M" for stipple, or nothing; small
    // wins over stipple. For example, 79 gives "0079.bmp".
    snprintf(out, (size_t)size, small ? "%s%04db.bmp" : stipple ? "%s%04dM.bmp" : "%s%04d.bmp", folder, number);
}

int LoadTextureSlot(int slot, int number, int mode, int small) {
    // Small pictures are only used on displays smaller than 640 x 480.
    if (DisplayConfig.width >= 640 && DisplayConfig.height >= 480)
        small = 0;
    CurrentTextureMode = mode;
    // The slot is checked before any table is read with it.
    if (!ValidSlot(slot))
        return -1;
    // A missing slot answers 0, the same value as an attempt.
    if (TextureMissing[slot] == 1)
        return 0;
    // Already loaded: returns -1 without loading again.
    if (TextureSlotState[slot] == 0)
        return -1;

    int stipple = 0;
    if (StippleOnly) {
        if (number == 1801 || number == 1806 || (number >= 2044 && number <= 2058))
            mode = 3;
        // Only such devices read the "M" picture.
        stipple = IN_RANGES(number, StippleNumbers);
    }
    char path[256];
    TexturePath(path, sizeof path, AssetFolder, number, small, stipple);

    if (RenderKind != 0) {
        // TextureAdd returns 0 on success here. The fallback path keeps the small choice but drops
        // the stipple suffix.
        if (TextureAdd(path, slot, 0, 0) == 0) {
            TextureSlotState[slot] = 0;
            TextureIdTable[slot] = number;
            TexturesLoaded++;
        } else {
            TexturePath(path, sizeof path, AssetFallbackFolder, number, small, 0);
            DebugLine("Probando de nuevo:%s", path);
            if (TextureAdd(path, slot, 0, 0) == 0) {
                TextureSlotState[slot] = 0;
                TextureIdTable[slot] = number;
                TexturesLoaded++;
            } else {
                TextureMissing[slot] = 1;
            }
        }
    } else {
        // The software path converts into the slot itself, with the same fallback.
        int done = ConvertSoftTexture(path, slot, mode);
        if (done != 1) {
            TexturePath(path, sizeof path, AssetFallbackFolder, number, small, 0);
            done = ConvertSoftTexture(path, slot, mode);
        }
        if (done == 1) {
            // The record's palette points at the old offset. Moving on makes the next texture use
            // a fresh block.
            PaletteOffset += SOFT_PALETTE_BLOCK;
            TexturesLoaded++;
            TextureSlotState[slot] = 0;
        } else {
            TextureMissing[slot] = 1;
        }
    }
    // The step is truncated to an int when passed on.
    if (LoadProgressStep > 0.0f)
        LoadProgressHook((int)LoadProgressStep);
    CurrentTextureMode = 0;
    // Returns 0 whether or not a load succeeded; TextureMissing tells the two apart.
    return 0;
}

// ---------------------------------------------------------------------------
// The preparation.

static void LoadRange(int first, int last, int mode, int small) {
    // Each number loads into the slot of the same number.
    for (int n = first; n <= last; n++)
        LoadTextureSlot(n, n, mode, small);
}

// The sky picture of the track, stretched over the top two thirds of the
// frame that every software frame starts from.
static void PrepareSkyBackdrop() {
    // Loads the track folder's cielo.bmp. Any failed load or missing surface leaves the backdrop
    // as it was.
    char path[256];
    snprintf(path, sizeof path, "%scielo.bmp", AssetFolder);
    BmpImage sky;
    if (!LoadBitmapFromVfs(path, &sky) || !SkyBitmapSurface || !SkyBackdropSurface)
        return;
    CopyBitmapToSurface(SkyBitmapSurface, &sky);
    // For a 480-high surface this gives 320 rows, clipped to the backdrop surface's size.
    PlatRect target = {0, 0, SurfaceWidth, (SurfaceHeight / 3) * 2};
    if (target.right > PlatSurfaceWidth(SkyBackdropSurface))
        target.right = PlatSurfaceWidth(SkyBackdropSurface);
    if (target.bottom > PlatSurfaceHeight(SkyBackdropSurface))
        target.bottom = PlatSurfaceHeight(SkyBackdropSurface);
    // The blit is retried while the surface is still drawing; any other result ends it.
    for (int i = 0; i < PLAT_STILL_DRAWING_RETRIES; i++) {
        if (PlatSurfaceBlt(SkyBackdropSurface, &target, SkyBitmapSurface, nullptr, 0) != DDERR_WASSTILLDRAWING)
            break;
    }
}

// Clears the part of a texture area from its aligned base to the end of
// its buffer: the alignment took the bytes before the base.
static void ClearArea(unsigned char* buffer, unsigned char* base) {
    // Both pointers must be set; otherwise nothing is cleared.
    if (buffer && base)
        memset(base, 0, (size_t)(buffer + WORK_BUFFER_BYTES - base));
}

// Loads every not-yet-loaded texture named by the triangles in [first, last), clamped to the
// triangle count and the pool. The low 16 bits of a triangle's texture field give the number.
static void LoadTriangleTextures(int first, int last, int (*modeOf)(int)) {
    if (last > TriangleTotal)
        last = TriangleTotal;
    if (last > TRIANGLE_POOL_SIZE)
        last = TRIANGLE_POOL_SIZE;
    for (int t = first < 0 ? 0 : first; t < last; t++) {
        const int n = (int)(TrianglePool[t].texture & 0xFFFF);
        // Numbers above TEXTURE_LAST are skipped. Numbers below TEXTURE_FIRST reach
        // LoadTextureSlot, which rejects them.
        if (n <= TEXTURE_LAST && !(ValidSlot(n) && TextureSlotState[n] == 0))
            LoadTextureSlot(n, n, modeOf(n), 0);
    }
}

void PrepareTrackGraphics(PlatSurface*) {
    // Sized from the previous preparation's count before that count restarts.
    LoadProgressStep = 102.0f / (float)(TexturesLoaded + 10000);
    TexturesLoaded = 0;

    DebugLogText("---------------------------");
    TexturesReloading = 0;
    SoftTexelHigh = 0;
    PaletteOffset = 0;

    if (RenderKind == 0) {
        // The three areas are used from their 64K-aligned bases. Occupancy and palettes are
        // cleared so that earlier pictures neither block room nor leave blocks.
        SoftTexelBase = AlignBufferTo64K(SoftTexels);
        SoftOccupancyBase = AlignBufferTo64K(SoftOccupancy);
        SoftPaletteBase = AlignBufferTo64K(SoftPalettes);
        ClearArea(SoftOccupancy, SoftOccupancyBase);
        ClearArea(SoftPalettes, SoftPaletteBase);
        SetTrackArtFolders();
        PrepareSkyBackdrop();
    } else if (RenderKind == 1) {
        // The other device kind frees its textures instead.
        TextureFreeAll();
    }

    // Whole records: a page left from the last race must not look loaded.
    for (int n = 0; n < TEXTURE_SLOTS; n++) {
        TextureMissing[n] = 0;
        TextureRenderFlags[n] = 0;
        TextureIdTable[n] = -1;
        TextureSlotState[n] = -1;
        SoftTexturePages[n] = {0, 0, 0, 0, nullptr, nullptr, -1, 0};
    }
    // Must follow the reset, which zeroed every flag.
    SetRenderFlags();

    SetTrackArtFolders();
    // Scenery triangles load from the track folders, car triangles from the car folder.
    LoadTriangleTextures(0, SceneryTriangleEnd, TrackTextureMode);

    // A scenery load from the track folder may have marked 1014 missing. Clearing the mark lets a
    // car triangle try it again from the car folder.
    if (TrackGroup == 1)
        TextureMissing[1014] = 0;
    SetCarArtFolder();
    LoadTriangleTextures(SceneryTriangleEnd, CarsTriangleEnd, CarTextureMode);

    // Leaves the track folders set for the loads that follow.
    SetTrackArtFolders();
    // The front end loads only 2001 to 2003 and skips everything below.
    if (FrontEndActive == 1) {
        LoadRange(2001, 2003, -1, 0);
        return;
    }
    // Group 0 skips the 2001 to 2012 range, the scoreboard pictures and the map.
    if (TrackGroup != 0) {
        LoadRange(2001, 2012, -1, 0);
        if (TrackGroup == 4) {
            LoadRange(2028, 2042, -1, 0);
            SetScoreboardFolder();
            LoadTextureSlot(1806, 1806, -1, 0);
            LoadTextureSlot(1807, 1807, 3, 1);
        }
        SetScoreboardFolder();
        LoadTextureSlot(1800, 1800, 3, 1);
        LoadTextureSlot(1801, 1801, -1, 0);
        LoadTextureSlot(1802, 1802, -1, 0);
        LoadRange(1803, 1805, 3, 0);
        // The OR is done even when the load failed; these slots had no flag from SetRenderFlags.
        for (int n = 1860; n <= 1880; n++) {
            LoadTextureSlot(n, n, 3, 1);
            TextureRenderFlags[n] |= 4 | 8;
        }
        // 0 means the track has no map.
        const int map = TrackMapTexture(TrackCode, TrackGroup);
        if (map) {
            LoadTextureSlot(map, map, -1, 0);
            TrackMapLoaded = 1;
        } else {
            TrackMapLoaded = 0;
        }
        // The dial's shades and the map darken what lies under them on the
        // software path, as the opaque car textures of the same list do.
        if (RenderKind == 0) {
            // These are loaded by number rather than through CarTextureMode, so their kind is set
            // here, and only when a page was placed.
            for (int n : {1801, 1802, 1806, map}) {
                if (n && IN_RANGES(n, DarkeningMasks) && SoftTexturePages[n].page)
                    SoftTexturePages[n].kind = 1;
            }
        }
    }
    // Track-specific extra pictures, all keyed except 2013 and 2014.
    if (TrackCode == 78 || TrackCode == 79)
        LoadTextureSlot(79, 79, 3, 0);
    if (TrackGroup == 5) {
        LoadTextureSlot(80, 80, 3, 0);
        LoadRange(2013, 2014, -1, 0);
    }
    if (TrackGroup == 6 && TrackVariant == 4)
        LoadTextureSlot(2013, 2013, -1, 0);

    // Every non-front-end preparation loads these ranges from the track folders, whatever the
    // group.
    SetTrackArtFolders();
    LoadTextureSlot(1810, 1810, -1, 0);
    LoadRange(1812, 1823, -1, 0);
    LoadTextureSlot(1831, 1831, -1, 0);
    LoadRange(1835, 1843, -1, 0);
    LoadRange(1851, 1859, -1, 0);
    LoadRange(1844, 1848, -1, 0);

    // Keyed scenery pictures by track group; groups with no case load none.
    switch (TrackGroup) {
    case 1:
        for (int n : {70, 71, 72, 74, 75})
            LoadTextureSlot(n, n, 3, 0);
        break;
    case 2: LoadRange(91, 98, 3, 0); break;
    case 3:
        LoadRange(5, 8, 3, 0);
        LoadRange(15, 18, 3, 0);
        LoadRange(25, 27, 3, 0);
        break;
    case 4: LoadRange(620, 622, 3, 0); break;
    case 5: LoadRange(47, 50, 3, 0); break;
    case 7: LoadRange(161, 165, 3, 0); break;
    default: break;
    }
}
