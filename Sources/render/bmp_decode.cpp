// The bitmap header checks and pixel reads, apart from the file and
// surface routines so that they can be fuzzed on their own.

#include <cstring>

#include "render/bitmaps.h"

static uint32_t Le32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }
static int Le16(const uint8_t* p) { return p[0] | p[1] << 8; }

enum { BMP_RGB = 0, BMP_BITFIELDS = 3 };

// A colour mask of a 16- or 32-bit picture: one run of 1 to 16 set bits
// inside the pixel.  Its shift and largest value, or 0 when it is not.
static int MaskShape(uint32_t mask, int bitCount, int* shift, uint32_t* largest) {
    if (mask == 0 || (bitCount == 16 && mask > 0xFFFFu))
        return 0;
    int s = 0;
    while (!(mask >> s & 1u))
        s++;
    const uint32_t run = mask >> s;
    if (run & (run + 1u))   // not one run of ones
        return 0;
    if (run > 0xFFFFu)
        return 0;
    *shift = s;
    *largest = run;
    return 1;
}

// The palette of a picture of 8 bits or less: the header's count, all
// 2^bits entries when 0, never more than the pixels can name, and never
// past the pixels or the file.
static int ReadPalette(const uint8_t* data, uint32_t size, uint32_t start, uint32_t bitsOffset, uint32_t coloursUsed,
                       BmpImage* out) {
    const uint32_t most = 1u << out->bitCount;
    const uint32_t count = coloursUsed == 0 ? most : coloursUsed;
    if (count > most || start + count * 4 > size || start + count * 4 > bitsOffset)
        return 0;
    out->paletteCount = (int)count;
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* entry = data + start + i * 4;
        out->palette[i][0] = entry[2];
        out->palette[i][1] = entry[1];
        out->palette[i][2] = entry[0];
    }
    return 1;
}

// The three colour masks of a 16- or 32-bit picture: the fixed 5-5-5 and
// 8-8-8 layouts of a plain one, or the masks the file gives.  Those follow
// a plain header, or lie inside the longer ones.
static int ReadMasks(const uint8_t* data, uint32_t size, uint32_t infoSize, uint32_t bitsOffset, uint32_t compression,
                     BmpImage* out) {
    uint32_t masks[3];
    if (compression == BMP_RGB) {
        const uint32_t plain16[3] = {0x7C00, 0x03E0, 0x001F};
        const uint32_t plain32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        memcpy(masks, out->bitCount == 16 ? plain16 : plain32, sizeof masks);
    } else {
        const uint32_t start = BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_BYTES;
        if (start + 12 > size || (infoSize < BMP_INFO_HEADER_BYTES + 12 && start + 12 > bitsOffset))
            return 0;
        for (int c = 0; c < 3; c++)
            masks[c] = Le32(data + start + 4 * c);
    }
    for (int c = 0; c < 3; c++) {
        if (!MaskShape(masks[c], out->bitCount, &out->maskShift[c], &out->maskLargest[c]))
            return 0;
        out->mask[c] = masks[c];
    }
    return 1;
}

int DecodeBmp(const uint8_t* data, int size, BmpImage* out) {
    memset(out, 0, sizeof *out);
    if (!data || size < BMP_FILE_HEADER_BYTES + BMP_INFO_HEADER_BYTES || data[0] != 'B' || data[1] != 'M')
        return 0;
    const uint32_t bitsOffset = Le32(data + 10);
    const uint8_t* info = data + BMP_FILE_HEADER_BYTES;
    const uint32_t infoSize = Le32(info);
    // The plain header and its later, longer forms; the old 12-byte core
    // header is not used by the game's pictures.
    if (infoSize < BMP_INFO_HEADER_BYTES || infoSize > 256 || BMP_FILE_HEADER_BYTES + infoSize > (uint32_t)size)
        return 0;
    const int32_t width = (int32_t)Le32(info + 4);
    const int32_t height = (int32_t)Le32(info + 8);
    const int planes = Le16(info + 12);
    const int bitCount = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    const uint32_t coloursUsed = Le32(info + 32);
    // Run-length packed pictures are not taken: the game's are stored plain.
    const int palettised = bitCount == 1 || bitCount == 4 || bitCount == 8;
    const int masked = bitCount == 16 || bitCount == 32;
    if (planes != 1 || !(palettised || masked || bitCount == 24))
        return 0;
    if (compression != BMP_RGB && !(masked && compression == BMP_BITFIELDS))
        return 0;
    if (width < 1 || width > BMP_MAX_SIDE || height == 0 || height < -BMP_MAX_SIDE || height > BMP_MAX_SIDE)
        return 0;

    out->width = width;
    out->height = height < 0 ? -height : height;
    out->topDown = height < 0;
    out->bitCount = bitCount;
    out->stride = (width * bitCount + 31) / 32 * 4;

    int described = 1;
    if (palettised)
        described = ReadPalette(data, (uint32_t)size, BMP_FILE_HEADER_BYTES + infoSize, bitsOffset, coloursUsed, out);
    else if (masked)
        described = ReadMasks(data, (uint32_t)size, infoSize, bitsOffset, compression, out);
    const uint64_t end = (uint64_t)bitsOffset + (uint64_t)out->stride * (uint64_t)out->height;
    if (!described || bitsOffset < BMP_FILE_HEADER_BYTES + infoSize || end > (uint64_t)size) {
        memset(out, 0, sizeof *out);
        return 0;
    }
    out->bits = data + bitsOffset;
    return 1;
}

int BmpPixelIndex(const BmpImage& image, int x, int y) {
    const uint8_t* row = BmpRow(image, y);
    switch (image.bitCount) {
    case 1: return row[x >> 3] >> (7 - (x & 7)) & 1;
    case 4: return row[x >> 1] >> (x & 1 ? 0 : 4) & 15;
    case 8: return row[x];
    default: return 0;
    }
}

// One channel of a masked pixel, widened to 0..255.
static uint32_t MaskedChannel(const BmpImage& image, uint32_t pixel, int c) {
    const uint32_t value = (pixel & image.mask[c]) >> image.maskShift[c];
    const uint32_t largest = image.maskLargest[c];
    return (value * 255u + largest / 2) / largest;
}

uint32_t BmpPixelRgb(const BmpImage& image, int x, int y) {
    if (image.bitCount <= 8) {
        const uint8_t* c = image.palette[BmpPixelIndex(image, x, y)];
        return (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
    }
    const uint8_t* row = BmpRow(image, y);
    if (image.bitCount == 24) {
        const uint8_t* p = row + x * 3;
        return (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
    }
    const uint32_t pixel = image.bitCount == 16 ? (uint32_t)Le16(row + x * 2) : Le32(row + x * 4);
    return MaskedChannel(image, pixel, 0) << 16 | MaskedChannel(image, pixel, 1) << 8 | MaskedChannel(image, pixel, 2);
}
