// A race's textures stored at every depth the bitmap decoder takes, loaded
// by the texture preparation on both drawing paths: the software path's
// texel pages and the Direct3D path's textures show each picture's colours,
// colour-keyed or opaque as their slot's load mode asks.

#include <gtest/gtest.h>

#include "bmp_files.h"
#include "d3d_test_util.h"
#include "texture_test_util.h"

namespace {

struct DepthTexture {
    int number;
    int mode;   // the load mode the preparation gives it
    BmpLayout layout;
    int colours;
};

// Track group 1's keyed list (70-75) and three of the opaque sprites the
// race loads from the track's art folders.
const DepthTexture Textures[] = {
    {70, 3, {1, false, false, false}, 2},     {71, 3, {4, false, false, true}, 10},
    {72, 3, {16, true, false, false}, 10},    {74, 3, {24, false, false, false}, 10},
    {75, 3, {32, false, false, false}, 10},   {1812, -1, {16, false, false, false}, 10},
    {1813, -1, {32, true, true, false}, 10},  {1814, -1, {4, false, false, false}, 10},
};

// Black (the hole of a keyed texture), near-black and eight colours.
MkPicture Picture(int colours) {
    static const uint32_t table[10] = {0x000000, 0x050505, 0xFF0000, 0x00FF00, 0x0000FF,
                                       0xFFFFFF, 0x123456, 0x89ABCD, 0xF0E0D0, 0x408020};
    MkPicture p;
    p.width = p.height = 16;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            p.rgb.push_back(table[(x + 5 * y) % colours]);
    return p;
}

void MountDepthTextures() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const DepthTexture& t : Textures) {
        char name[64];
        snprintf(name, sizeof name, "Tracks/Track-01/Comunes/%04d.bmp", t.number);
        std::vector<uint8_t> file = EncodeBmp(Picture(t.colours), t.layout);
        ASSERT_FALSE(file.empty());
        // Entry 0 of a keyed palette is the hole whatever its colour: here
        // a dark grey, not black.
        if (t.layout.bits <= 8 && t.mode == 3)
            file[54] = file[55] = file[56] = 8;
        files.push_back({name, file});
    }
    MountArchive("ArtWork", files);
}

uint16_t Rgb565(uint32_t rgb) {
    return (uint16_t)PlatPixelFromRgb(PLAT_PF_RGB565, (int)(rgb >> 16), (int)(rgb >> 8 & 255), (int)(rgb & 255));
}

// The texel a texture's pixel (x, y) should show in 5-6-5: its stored
// colour, or 14, 14, 14 when its load mode lifts it (keyed, not the hole,
// darker than `liftBelow` in every channel).
uint16_t Expected(const DepthTexture& t, int x, int y, int liftBelow) {
    const uint32_t rgb = StoredColour(Picture(t.colours).rgb[(size_t)(y * 16 + x)], t.layout);
    const int r = (int)(rgb >> 16), g = (int)(rgb >> 8 & 255), b = (int)(rgb & 255);
    if (t.mode == 3 && rgb != 0 && r < liftBelow && g < liftBelow && b < liftBelow)
        return Rgb565(0x0E0E0E);
    return Rgb565(rgb);
}

}  // namespace

// Keyed on the software path: black is the hole, colours darker than 10 in
// every channel are lifted to 14 so that they stay.
TEST(TextureDepths, TheSoftwarePathTakesEveryDepth) {
    MountDepthTextures();
    PrepareTrackTenTextures(0);
    for (const DepthTexture& t : Textures) {
        SCOPED_TRACE(t.number);
        const SoftTexturePage& page = SoftTexturePages[t.number];
        ASSERT_NE(page.page, nullptr);
        EXPECT_EQ(page.width, 16);
        EXPECT_EQ(page.height, 16);
        EXPECT_EQ(page.keyClass, t.mode);
        int wrong = 0;
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 16; x++) {
                const uint8_t texel = page.page[(page.pageY + y) * 256 + page.pageX + x];
                wrong += page.palette[texel] != Expected(t, x, y, 10);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Keyed on the Direct3D path: a palettised picture's entry 0 is black and
// its other colours darker than 14 are lifted; a deeper picture keeps its
// colours, and its black is the key.
TEST(TextureDepths, TheDirect3DPathTakesEveryDepth) {
    ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
    MountDepthTextures();
    {
        TestDevice dev(PLAT_DEVICE_RECORDING);
        ASSERT_NE(dev.device, nullptr);
        PrepareTrackTenTextures(1);
        TextureRules = {1, 1, 2048, 2048, 1, 0};   // textures at the bitmaps' own size
        ASSERT_EQ(InitDeviceObjects(dev.device, 0), 0);
        for (const DepthTexture& t : Textures) {
            SCOPED_TRACE(t.number);
            EXPECT_EQ(TextureIdTable[t.number], t.number);
            PlatSurface* texture = TextureOf(t.number);
            ASSERT_NE(texture, nullptr);
            ASSERT_EQ(PlatSurfaceWidth(texture), 16);
            ASSERT_EQ(PlatSurfaceFormat(texture), PLAT_PF_RGB565);
            void* bits = nullptr;
            int pitch = 0;
            ASSERT_EQ(PlatSurfaceLock(texture, nullptr, PLAT_WAIT | PLAT_LOCK_READONLY, &bits, &pitch), DD_OK);
            int wrong = 0;
            // Only a palette is lifted: a deeper picture keeps its colours.
            const int liftBelow = t.layout.bits <= 8 ? 14 : 0;
            for (int y = 0; y < 16; y++) {
                for (int x = 0; x < 16; x++)
                    wrong += ((const uint16_t*)((const uint8_t*)bits + y * pitch))[x] != Expected(t, x, y, liftBelow);
            }
            PlatSurfaceUnlock(texture);
            EXPECT_EQ(wrong, 0);
            uint32_t low = 1, high = 1;
            EXPECT_EQ(PlatSurfaceGetColourKey(texture, &low, &high) == DD_OK && low == 0 && high == 0, t.mode == 3);
        }
        DeleteDeviceObjects();
        TextureFreeAll();
    }
    PlatShutdown();
}
