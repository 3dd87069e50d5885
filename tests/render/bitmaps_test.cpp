// The bitmap decoder (untrusted files) and the three bitmap helpers.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bmp_files.h"
#include "platform/plat_surface.h"
#include "render/bitmaps.h"

namespace {

// Appends the value low byte first, the byte order of the bitmap header fields.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++)
        out.push_back((uint8_t)(value >> (8 * i)));
}

// A bitmap file: 8-bit with `colours` palette entries, or 24-bit.
std::vector<uint8_t> MakeBmp(int w, int h, int bits, int colours, bool topDown = false) {
    // Rows are padded to a multiple of 4 bytes: 6 pixels at 8 bits give 6 bytes, padded to 8; 5
    // pixels at 24 bits give 15, padded to 16.
    const int stride = ((w * bits / 8) + 3) & ~3;
    const int paletteBytes = bits == 8 ? colours * 4 : 0;
    std::vector<uint8_t> out = {'B', 'M'};
    // A 14-byte file header and a 40-byte info header: the file size, a reserved zero, then the
    // offset of the pixels, which follow the palette.
    Put(out, 54 + paletteBytes + stride * h, 4);
    Put(out, 0, 4);
    Put(out, 54 + paletteBytes, 4);
    Put(out, 40, 4);
    Put(out, (uint32_t)w, 4);
    // A negative height marks the rows as stored top row first.
    Put(out, (uint32_t)(topDown ? -h : h), 4);
    Put(out, 1, 2);
    Put(out, (uint32_t)bits, 2);
    // No compression and no resolution; the colours-used field carries the palette size only for
    // 8-bit files.
    Put(out, 0, 4);
    Put(out, (uint32_t)(stride * h), 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, bits == 8 ? (uint32_t)colours : 0, 4);
    Put(out, 0, 4);
    // Entry i is the value i * 0x010203 written low byte first, so its bytes are blue 3i, green 2i
    // and red i; the mask clears the fourth byte.
    for (int i = 0; i < colours && bits == 8; i++)
        Put(out, (uint32_t)(i * 0x010203) & 0xFFFFFF, 4);   // b, g, r of entry i
    // Stored row r holds byte value r * 16 + x in every pixel byte.
    for (int r = 0; r < h; r++)
        for (int x = 0; x < stride; x++)
            out.push_back((uint8_t)(r * 16 + x));
    return out;
}

// Six pixels at 8 bits pad to 8 bytes per row, the stride checked below.
TEST(Bitmaps, DecodesPalettisedAndTrueColourInBothRowOrders) {
    std::vector<uint8_t> file = MakeBmp(6, 3, 8, 20);
    BmpImage image;
    ASSERT_EQ(DecodeBmp(file.data(), (int)file.size(), &image), 1);
    EXPECT_EQ(image.width, 6);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.stride, 8);
    EXPECT_EQ(image.paletteCount, 20);
    // Bottom-up: picture line 0 is the last stored row.
    EXPECT_EQ(BmpRow(image, 0)[1], 2 * 16 + 1);
    // Entry 5 was stored as b, g, r = 15, 10, 5.
    EXPECT_EQ(BmpPixelRgb(image, 0, 2), 0u) << "stored row 0, byte 0: entry 0, black";
    const uint8_t index = BmpRow(image, 2)[5];
    EXPECT_EQ(index, 5);
    EXPECT_EQ(BmpPixelRgb(image, 5, 2), 0x050A0Fu);

    // Five 3-byte pixels make 15 bytes, padded to a stride of 16.
    file = MakeBmp(5, 2, 24, 0, true);
    ASSERT_EQ(DecodeBmp(file.data(), (int)file.size(), &image), 1);
    EXPECT_EQ(image.stride, 16);
    EXPECT_TRUE(image.topDown);
    // Top-down: line 1 is stored row 1; pixel 2 is bytes 6, 7, 8 (b, g, r).
    EXPECT_EQ(BmpPixelRgb(image, 2, 1), (uint32_t)(16 + 8) << 16 | (16 + 7) << 8 | (16 + 6));
}

TEST(Bitmaps, RefusesHeadersThatDoNotFitTheFile) {
    BmpImage image;
    const std::vector<uint8_t> good = MakeBmp(8, 8, 8, 256);
    ASSERT_EQ(DecodeBmp(good.data(), (int)good.size(), &image), 1);

    // Every decode call shares one image, so the check on image.bits after the last refusal sees
    // what a refused decode leaves.
    auto refused = [&](std::vector<uint8_t> file) { return DecodeBmp(file.data(), (int)file.size(), &image) == 0; };
    auto patched = [&](int at, uint32_t value, int bytes) {
        std::vector<uint8_t> file = good;
        for (int i = 0; i < bytes; i++)
            file[at + i] = (uint8_t)(value >> (8 * i));
        return file;
    };
    EXPECT_TRUE(refused(std::vector<uint8_t>(good.begin(), good.end() - 1))) << "last row cut short";
    EXPECT_TRUE(refused(std::vector<uint8_t>(good.begin(), good.begin() + 30))) << "header cut short";
    EXPECT_TRUE(refused(patched(0, 'X', 1))) << "not a bitmap";
    // Offset 46 is the colours-used field: 257 is more than 8 bits can index, and 300 entries of 4
    // bytes run past the pixel offset.
    EXPECT_TRUE(refused(patched(46, 257, 4))) << "more than 256 colours";
    EXPECT_TRUE(refused(patched(46, 300, 4))) << "palette past the pixels";
    // Offset 10 is the pixel offset, 30 the compression, 28 the bit count, 18 and 22 the width and
    // height, and 14 the info header size.
    EXPECT_TRUE(refused(patched(10, 0x7FFFFFF0, 4))) << "pixels past the file";
    EXPECT_TRUE(refused(patched(10, 20, 4))) << "pixels inside the header";
    EXPECT_TRUE(refused(patched(30, 1, 4))) << "run-length packed";
    EXPECT_TRUE(refused(patched(30, 3, 4))) << "colour masks on a palettised picture";
    // Setting the bit count to 4 keeps the 256-colour palette, more than 4 bits can index.
    EXPECT_TRUE(refused(patched(28, 4, 2))) << "4-bit with 256 colours";
    EXPECT_TRUE(refused(patched(28, 2, 2))) << "2-bit";
    EXPECT_TRUE(refused(patched(18, 0, 4))) << "no width";
    EXPECT_TRUE(refused(patched(18, 0x80000000u, 4))) << "negative width";
    EXPECT_TRUE(refused(patched(22, 0, 4))) << "no height";
    EXPECT_TRUE(refused(patched(22, 100000, 4))) << "huge height";
    EXPECT_TRUE(refused(patched(14, 1000, 4))) << "info header past the file";
    // A refused decode leaves image.bits null.
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(DecodeBmp(nullptr, 100, &image), 0);
}

// Ten colours, black and near-black among them, in a picture of odd width
// so that rows of 1 and 4 bits end inside a byte.
MkPicture Sample(int colours) {
    // Pixel (x, y) takes entry (x + 3y) mod colours; with two colours the 1-bit picture holds only
    // black and near-black, which must decode as different indices.
    static const uint32_t table[10] = {0x000000, 0x050505, 0xFF0000, 0x00FF00, 0x0000FF,
                                       0xFFFFFF, 0x123456, 0x89ABCD, 0xF0E0D0, 0x408020};
    MkPicture p;
    p.width = 13;
    p.height = 5;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            p.rgb.push_back(table[(x + 3 * y) % colours]);
    return p;
}

TEST(Bitmaps, DecodesEveryDepthTheTexturesComeIn) {
    // Each entry is a depth with one set of options, which the trace names when a check fails.
    const BmpLayout layouts[] = {
        {1, false, false, false},  {4, false, false, false}, {4, false, false, true}, {8, false, true, false},
        {16, false, false, false}, {16, true, false, false}, {16, true, true, true},  {24, false, false, false},
        {32, false, false, false}, {32, true, false, false}, {32, true, true, false},
    };
    for (const BmpLayout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << layout.bits << " bits, masks " << layout.masks << ", long header "
                                        << layout.longHeader << ", top down " << layout.topDown);
        const MkPicture picture = Sample(layout.bits == 1 ? 2 : 10);
        const std::vector<uint8_t> file = EncodeBmp(picture, layout);
        BmpImage image;
        ASSERT_EQ(DecodeBmp(file.data(), (int)file.size(), &image), 1);
        EXPECT_EQ(image.bitCount, layout.bits);
        EXPECT_EQ(image.width, 13);
        EXPECT_EQ(image.height, 5);
        // Rows pad to whole 32-bit words: 13 pixels at 4 bits are 52 bits, which round up to 64,
        // or 8 bytes.
        EXPECT_EQ(image.stride, (13 * layout.bits + 31) / 32 * 4);
        EXPECT_EQ(image.paletteCount, layout.bits == 1 ? 2 : layout.bits <= 8 ? 10 : 0);
        int wrong = 0;
        for (int y = 0; y < 5; y++) {
            for (int x = 0; x < 13; x++) {
                const uint32_t rgb = picture.rgb[(size_t)(y * 13 + x)];
                // The colour is compared with what the layout can hold, not with the source
                // colour, since the 16-bit layouts drop low bits.
                wrong += BmpPixelRgb(image, x, y) != StoredColour(rgb, layout);
                if (layout.bits <= 8)
                    wrong += (BmpPixelIndex(image, x, y) == 0) != (rgb == 0);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Bitmaps, RefusesMasksAndPalettesThatDoNotFit) {
    BmpImage image;
    auto decodes = [&](const std::vector<uint8_t>& file) { return DecodeBmp(file.data(), (int)file.size(), &image); };
    auto patched = [](std::vector<uint8_t> file, int at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; i++)
            file[(size_t)(at + i)] = (uint8_t)(value >> (8 * i));
        return file;
    };
    // Masks after a plain header: red at 54, green at 58, blue at 62, the
    // pixels from 66.
    const std::vector<uint8_t> masked = EncodeBmp(Sample(10), {16, true, false, false});
    ASSERT_EQ(decodes(masked), 1);
    EXPECT_EQ(decodes(patched(masked, 54, 0, 4)), 0) << "no red bits";
    // 0x0F0F sets green in two separate runs of bits, and 0x1F0000 sets blue above the 16 bits a
    // pixel holds.
    EXPECT_EQ(decodes(patched(masked, 58, 0x0F0F, 4)), 0) << "green in two runs";
    EXPECT_EQ(decodes(patched(masked, 62, 0x1F0000, 4)), 0) << "blue past a 16-bit pixel";
    // A pixel offset of 60 puts the pixels over the masks, which end at 66.
    EXPECT_EQ(decodes(patched(masked, 10, 60, 4)), 0) << "the pixels over the masks";
    EXPECT_EQ(decodes(std::vector<uint8_t>(masked.begin(), masked.begin() + 60)), 0) << "masks cut short";
    EXPECT_EQ(decodes(patched(masked, 28, 24, 2)), 0) << "masks on a 24-bit picture";
    // Compression 6 names masks with alpha, which the decoder refuses.
    EXPECT_EQ(decodes(patched(masked, 30, 6, 4)), 0) << "masks with alpha";
    const std::vector<uint8_t> wide = EncodeBmp(Sample(10), {32, true, true, false});
    ASSERT_EQ(decodes(wide), 1);
    EXPECT_EQ(decodes(patched(wide, 54, 0xFFFFFF00u, 4)), 0) << "a red of 24 bits";
    // Red of one bit, the top one, which the picture's pixels leave 0.
    const std::vector<uint8_t> topBit = patched(wide, 54, 0x80000000u, 4);
    ASSERT_EQ(decodes(topBit), 1);
    EXPECT_EQ(BmpPixelRgb(image, 2, 0), 0x000000u) << "the red pixel without its red";

    // A 4-bit picture names 16 colours at most; its palette must lie
    // before its pixels.
    const std::vector<uint8_t> nibbles = EncodeBmp(Sample(10), {4, false, false, false});
    ASSERT_EQ(decodes(nibbles), 1);
    // 17 entries are more than 4 bits can index; 16 entries of 4 bytes run past the encoder's
    // 10-entry palette into the pixels.
    EXPECT_EQ(decodes(patched(nibbles, 46, 17, 4)), 0) << "17 colours";
    EXPECT_EQ(decodes(patched(nibbles, 46, 16, 4)), 0) << "16 colours run into the pixels";
    EXPECT_EQ(decodes(patched(nibbles, 30, 2, 4)), 0) << "run-length packed";
    EXPECT_EQ(image.bits, nullptr);
}

TEST(Bitmaps, ColourMatchGivesTheSurfacePixelAndRestoresIt) {
    PlatSurface* s565 = nullptr;
    PlatSurface* s555 = nullptr;
    ASSERT_EQ(PlatSurfaceCreate(4, 4, PLAT_PF_RGB565, PLAT_SURF_SYSTEMMEMORY, &s565), DD_OK);
    ASSERT_EQ(PlatSurfaceCreate(4, 4, PLAT_PF_XRGB1555, PLAT_SURF_SYSTEMMEMORY, &s555), DD_OK);
    PlatSurfaceFill(s565, nullptr, 0x1234, PLAT_WAIT);
    // GDI green 0x00FF00 becomes all six green bits in 565 (0x07E0) and all five in 555 (0x03E0).
    EXPECT_EQ(ColourMatch(s565, 0x0000FF00), 0x07E0u);
    EXPECT_EQ(ColourMatch(s555, 0x0000FF00), 0x03E0u);
    EXPECT_EQ(ColourMatch(s565, 0x000000FF), 0xF800u) << "GDI colours are 0x00BBGGRR";
    // -1 names no colour, so the call returns the surface's current pixel, here the 0x1234 fill.
    EXPECT_EQ(ColourMatch(s565, 0xFFFFFFFFu), 0x1234u) << "-1 only reads";
    EXPECT_EQ(SetSourceColourKey(s565, 0x0000FF00), DD_OK);
    uint32_t low = 0, high = 0;
    PlatSurfaceGetColourKey(s565, &low, &high);
    // The colour key is one colour, so its low and high values match.
    EXPECT_EQ(low, 0x07E0u);
    EXPECT_EQ(high, 0x07E0u);
    EXPECT_EQ(ColourMatch(s565, 0xFFFFFFFFu), 0x1234u) << "the pixel is restored";
    PlatSurfaceRelease(s565);
    PlatSurfaceRelease(s555);
}

TEST(Bitmaps, CopyIsOneToOneAndLeavesTheRestOfTheSurface) {
    PlatSurface* s = nullptr;
    ASSERT_EQ(PlatSurfaceCreate(320, 128, PLAT_PF_RGB565, PLAT_SURF_SYSTEMMEMORY, &s), DD_OK);
    PlatSurfaceFill(s, nullptr, 0xAAAA, PLAT_WAIT);
    const std::vector<uint8_t> file = MakeBmp(200, 100, 24, 0);
    BmpImage image;
    ASSERT_EQ(DecodeBmp(file.data(), (int)file.size(), &image), 1);
    // A 200 by 100 picture on a 320 by 128 surface: the pixels right of column 199 and below row
    // 99 must keep the fill.
    EXPECT_EQ(CopyBitmapToSurface(s, &image), DD_OK);
    EXPECT_EQ(CopyBitmapToSurface(nullptr, &image), BITMAP_E_FAIL);
    EXPECT_EQ(CopyBitmapToSurface(s, nullptr), BITMAP_E_FAIL);
    void* bits = nullptr;
    int pitch = 0;
    ASSERT_EQ(PlatSurfaceLock(s, nullptr, PLAT_WAIT, &bits, &pitch), DD_OK);
    auto pixel = [&](int x, int y) { return ((uint16_t*)((uint8_t*)bits + y * pitch))[x]; };
    const uint32_t rgb = BmpPixelRgb(image, 199, 99);
    // The last picture pixel matches its decoded colour, so the copy neither scales nor shifts the
    // picture.
    EXPECT_EQ(pixel(199, 99), PlatPixelFromRgb(PLAT_PF_RGB565, rgb >> 16, rgb >> 8 & 255, rgb & 255));
    EXPECT_EQ(pixel(200, 50), 0xAAAA);
    EXPECT_EQ(pixel(50, 100), 0xAAAA);
    PlatSurfaceUnlock(s);
    PlatSurfaceRelease(s);
}

}  // namespace
