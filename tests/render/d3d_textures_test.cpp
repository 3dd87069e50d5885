// The texture containers of the Direct3D path: what is kept, the size and
// format of the textures made for a device, the colour key, a device
// without video memory left, and every texture of the sample race view.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bmp_files.h"
#include "d3d_test_util.h"
#include "frontend/frontend_state.h"
#include "mkdata_textures.h"
#include "render/scene_builder.h"

namespace {

// Builds the picture row by row, asking colour for each texel with its position and the picture's
// size, so rgb holds the texel at (x, y) at index y * w + x.
MkPicture Picture(int w, int h, uint32_t (*colour)(int x, int y, int w, int h)) {
    MkPicture p;
    p.width = w;
    p.height = h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p.rgb.push_back(colour(x, y, w, h));
    return p;
}

// Reads one 16-bit texel through a read-only lock. Each row starts pitch bytes after the last,
// which can be more than width * 2. If the lock fails it returns 0, the same value as a black
// RGB565 texel.
uint32_t Pixel(PlatSurface* s, int x, int y) {
    void* bits = nullptr;
    int pitch = 0;
    uint16_t v = 0;
    if (PlatSurfaceLock(s, nullptr, PLAT_WAIT | PLAT_LOCK_READONLY, &bits, &pitch) == DD_OK) {
        v = ((const uint16_t*)((const uint8_t*)bits + y * pitch))[x];
        PlatSurfaceUnlock(s);
    }
    return v;
}

struct ContainerTest : ::testing::Test {
    TestDevice* dev = nullptr;

    // Gives the texture code a headless recording device and its caps. Then it resets the globals
    // that adding and restoring read: TexturesLoaded at 0 lets TextureAdd load, no texture mode is
    // set, and every id slot starts unmapped at -1.
    void SetUp() override {
        ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
        dev = new TestDevice(PLAT_DEVICE_RECORDING);
        ASSERT_NE(dev->device, nullptr);
        const PlatDeviceCaps caps = DisplayCaps();
        ReadDeviceCaps(&caps);
        TexturesLoaded = 0;
        CurrentTextureMode = -1;
        for (int n = 0; n < TEXTURE_SLOTS; n++)
            TextureIdTable[n] = -1;
    }
    // The device's textures are released before the containers that own their bitmaps. The video
    // memory size goes back to 256 MiB because one test shrinks it.
    void TearDown() override {
        DeleteDeviceObjects();
        TextureFreeAll();
        PlatSetVideoMemorySize(256u << 20);
        delete dev;
        PlatShutdown();
    }
    // Counts the containers by walking the TextureList chain to its null end.
    static int Containers() {
        int n = 0;
        for (const TextureContainer* c = TextureList; c; c = c->next)
            n++;
        return n;
    }
};

// The index is (x >= w / 2) + 2 * (y >= h / 2): 0 is red top-left, 1 green top-right, 2 blue
// bottom-left, 3 white bottom-right. For 64x64, (40, 10) gives 1 + 0, so green.
uint32_t Quadrants(int x, int y, int w, int h) {
    const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    return colours[(x >= w / 2) + 2 * (y >= h / 2)];
}

// Black holes on the left, a near-black picture on the right.
uint32_t Keyed(int x, int, int w, int) { return x < w / 2 ? 0x000000 : 0x050505; }

}  // namespace

// With empty rules each side is halved but kept at one texel at least: 256x128 becomes 128x64 and
// 1x3 becomes 1x1. With powerOfTwo set, 100x30 rounds up to 128x32 rather than halving, and
// squareOnly then takes the larger side for both. Under {16, 8, 64, 64, 0, 0}, 512x20 halves to
// 256x10 and the width is held at 64. 8x8 halves to 4x4 and is raised to 16x8.
TEST(TextureSize, HalfSizePowersOfTwoSquareAndTheDeviceLimits) {
    auto size = [](int w, int h) {
        int tw, th;
        TextureSizeFor(w, h, &tw, &th);
        return std::to_string(tw) + "x" + std::to_string(th);
    };
    TextureRules = {};
    EXPECT_EQ(size(256, 128), "128x64");
    EXPECT_EQ(size(1, 3), "1x1") << "never below one texel";
    TextureRules.powerOfTwo = 1;
    EXPECT_EQ(size(100, 30), "128x32");
    EXPECT_EQ(size(256, 256), "256x256") << "full size";
    TextureRules.squareOnly = 1;
    EXPECT_EQ(size(100, 30), "128x128");
    TextureRules = {16, 8, 64, 64, 0, 0};
    EXPECT_EQ(size(512, 20), "64x10");
    EXPECT_EQ(size(8, 8), "16x8");
    TextureRules = {};
}

// Whatever the source depth, the result is RGB565 unless transparency or TEXTURE_32BIT asks for an
// alpha bit or 32 bits.
TEST_F(ContainerTest, TheFormatIsTheDevicesSixteenBitRgbUnlessAlphaOrDepthIsAsked) {
    EXPECT_EQ(ChooseTextureFormat(dev->device, 8, 0), PLAT_PF_RGB565) << "no palettised format here";
    EXPECT_EQ(ChooseTextureFormat(dev->device, 24, 0), PLAT_PF_RGB565);
    EXPECT_EQ(ChooseTextureFormat(dev->device, 8, TEXTURE_TRANSPARENT_BLACK), PLAT_PF_ARGB1555);
    EXPECT_EQ(ChooseTextureFormat(dev->device, 24, TEXTURE_32BIT), PLAT_PF_XRGB8888);
    EXPECT_EQ(ChooseTextureFormat(dev->device, 24, TEXTURE_32BIT | TEXTURE_TRANSPARENT_WHITE), PLAT_PF_ARGB8888);
}

TEST_F(ContainerTest, ContainersKeepTheirBitmapsThroughInvalidateAndRestore) {
    const MkPicture quads = Picture(64, 64, Quadrants);
    MountArchive("Pics", {{"q.bmp", MkEncodeBmp8(quads)}, {"junk.bmp", {'B', 'M', 1, 2, 3}}});
    ASSERT_EQ(TextureAdd("Pics\\q.bmp", 70, 0, 0), DD_OK);
    // A second add for the same name and slot still reports DD_OK, but it makes no second
    // container.
    EXPECT_EQ(TextureAdd("Pics\\q.bmp", 70, 0, 0), DD_OK);
    EXPECT_EQ(Containers(), 1) << "a slot has one container";
    EXPECT_EQ(TextureOf(70), nullptr) << "made only for a device";

    // Refused: not archived, not a bitmap; nothing while loading is off.
    EXPECT_NE(TextureAdd("Pics\\none.bmp", 71, 0, 0), DD_OK);
    EXPECT_NE(TextureAdd("Pics\\junk.bmp", 72, 0, 0), DD_OK);
    // At -1 adding is switched off: TextureAdd still reports DD_OK, but no container is made, as
    // the count of 1 below shows.
    TexturesLoaded = -1;
    EXPECT_EQ(TextureAdd("Pics\\q.bmp", 73, 0, 0), DD_OK);
    TexturesLoaded = 0;
    EXPECT_EQ(Containers(), 1);
    EXPECT_NE(TextureRestore(71, dev->device), DD_OK) << "no container";

    // Made at half size, then through the device hooks and the reload.
    TextureIdTable[70] = 70;
    // The id-to-slot entry set just above is what lets InitDeviceObjects make slot 70's texture.
    // The 64x64 bitmap is halved under the default rules, hence a width of 32.
    ASSERT_EQ(InitDeviceObjects(dev->device, 0), 0);
    PlatSurface* texture = TextureOf(70);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(PlatSurfaceWidth(texture), 32);
    EXPECT_EQ(PlatSurfaceFormat(texture), PLAT_PF_RGB565);
    // InitDeviceObjects leaves the reload flag raised; ReloadTextureTable clears it and fills
    // SlotTextures from the containers.
    EXPECT_EQ(TextureReloadFlag, 1);
    ReloadTextureTable();
    EXPECT_EQ(TextureReloadFlag, 0);
    EXPECT_EQ(SlotTextures[70], TextureOf(70));

    // The device goes: textures and the slot table go, the bitmaps stay.
    DeleteDeviceObjects();
    EXPECT_EQ(TextureOf(70), nullptr);
    EXPECT_EQ(SlotTextures[70], nullptr);
    ASSERT_NE(TextureContainerOf(70), nullptr);
    EXPECT_NE(TextureContainerOf(70)->bitmap, nullptr);
    TextureRestoreAll(dev->device);
    EXPECT_NE(TextureOf(70), nullptr);

    // A bitmap larger than the device allows is scaled into the limit.
    TextureRules = {1, 1, 16, 16, 1, 0};
    // With a 16-texel limit and powerOfTwo, the 64x64 bitmap becomes 16x16, so each quadrant is
    // 8x8. Texels (2, 2), (13, 2) and (2, 13) then fall in the red, green and blue quadrants.
    ASSERT_EQ(TextureRestore(70, dev->device), DD_OK);
    texture = TextureOf(70);
    ASSERT_EQ(PlatSurfaceWidth(texture), 16);
    EXPECT_EQ(Pixel(texture, 2, 2), PlatPixelFromRgb(PLAT_PF_RGB565, 255, 0, 0));
    EXPECT_EQ(Pixel(texture, 13, 2), PlatPixelFromRgb(PLAT_PF_RGB565, 0, 255, 0));
    EXPECT_EQ(Pixel(texture, 2, 13), PlatPixelFromRgb(PLAT_PF_RGB565, 0, 0, 255));

    TextureFreeAll();
    EXPECT_EQ(Containers(), 0);
    EXPECT_EQ(TextureOf(70), nullptr);
    EXPECT_EQ(SlotTextures[70], nullptr);
}

TEST_F(ContainerTest, ColourKeyedTexturesKeepNearBlackAndLoseBlack) {
    MountArchive("Pics", {{"k.bmp", MkEncodeBmp8(Picture(8, 4, Keyed))}});
    // Power-of-two rules with a 2048 limit keep the 8x4 bitmap at full size, so texel (7, 3) is
    // the source's right half.
    TextureRules = {1, 1, 2048, 2048, 1, 0};
    CurrentTextureMode = 3;
    ASSERT_EQ(TextureAdd("Pics\\k.bmp", 80, 0, 0), DD_OK);
    CurrentTextureMode = -1;
    ASSERT_EQ(TextureRestore(80, dev->device), DD_OK);
    PlatSurface* texture = TextureOf(80);
    EXPECT_EQ(Pixel(texture, 0, 0), 0u);
    // Under plain truncation to five bits, 5 would become 0, the key colour. The expected 14 keeps
    // every channel at 1 (14 >> 3).
    EXPECT_EQ(Pixel(texture, 7, 3), PlatPixelFromRgb(PLAT_PF_RGB565, 14, 14, 14)) << "lifted, not keyed";
    uint32_t low = 1, high = 1;
    // Both values are preset to 1 so the check shows they were written: only an exact 0 is
    // transparent.
    ASSERT_EQ(PlatSurfaceGetColourKey(texture, &low, &high), DD_OK);
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, 0u);

    // On OpenGL the black texels are not drawn at all.
    TestDevice gl(PLAT_DEVICE_GL);
    // Headless machines may have no GL context; the test stops here rather than failing.
    if (!gl.device)
        GTEST_SKIP() << "no OpenGL context on EGL surfaceless here";
    ASSERT_EQ(TextureRestore(80, gl.device), DD_OK);
    // Clears every slot so that only slot 80 can be drawn, with no render flags left from other
    // tests.
    for (int n = 0; n < TEXTURE_SLOTS; n++) {
        SlotTextures[n] = nullptr;
        TextureRenderFlags[n] = 0;
    }
    SlotTextures[80] = TextureOf(80);
    // Two triangles cover the whole 640x480 screen, with u and v running from 0 to 1. The clear
    // colour is blue, so any keyed texel shows blue.
    RenderKind = 1;
    EditorOpen = 0;
    TextureFilter = PLAT_FILTER_NEAREST;
    TextureSortPairCount = 0;
    AddListPolygon(80, 10, 0, 0.0f, 0.0f, 2.0f);
    ScreenPolygon& p = PolygonList[0];
    p.vertex[1] = {640.0f, 0.0f, 2.0f, 1.0f, 0.0f, 0};
    p.vertex[2] = {0.0f, 480.0f, 2.0f, 0.0f, 1.0f, 0};
    AddListPolygon(80, 10, 0, 0.0f, 0.0f, 2.0f);
    PolygonList[1].vertex[0] = {640.0f, 0.0f, 2.0f, 1.0f, 0.0f, 0};
    PolygonList[1].vertex[1] = {640.0f, 480.0f, 2.0f, 1.0f, 1.0f, 0};
    PolygonList[1].vertex[2] = {0.0f, 480.0f, 2.0f, 0.0f, 1.0f, 0};
    ASSERT_EQ(PlatDeviceClear(gl.device, PLAT_CLEAR_TARGET | PLAT_CLEAR_ZBUFFER, 0x0000FF, 0.0f), DD_OK);
    PlatDeviceBeginScene(gl.device);
    DrawPolygonList3D(gl.device, 0);
    PlatDeviceEndScene(gl.device);
    const std::vector<uint32_t> picture = gl.Picture();
    // At x = 100, u is about 0.16, in the texture's black half, so the pixel keeps the clear
    // colour. At x = 540, u is about 0.84, the near-black half.
    EXPECT_EQ(picture[240 * 640 + 100], 0x0000FFu) << "black is the hole";
    const uint32_t kept = picture[240 * 640 + 540];
    EXPECT_EQ(kept, TestDevice::Rgb565((uint16_t)PlatPixelFromRgb(PLAT_PF_RGB565, 14, 14, 14)));
}

TEST_F(ContainerTest, WithoutVideoMemoryTheContainerKeepsItsBitmapAndNoTexture) {
    MountArchive("Pics", {{"q.bmp", MkEncodeBmp8(Picture(64, 64, Quadrants))}});
    ASSERT_EQ(TextureAdd("Pics\\q.bmp", 70, 0, 0), DD_OK);
    uint32_t total = 0, available = 0;
    PlatVideoMemory(&total, &available);
    // Leaves only 100 bytes free, less than the 32x32 RGB565 texture needs (2048 bytes).
    PlatSetVideoMemorySize(total - available + 100);
    TextureIdTable[70] = 70;
    ASSERT_EQ(InitDeviceObjects(dev->device, 0), 0);
    EXPECT_EQ(TextureRestore(70, dev->device), DDERR_OUTOFVIDEOMEMORY);
    ReloadTextureTable();
    // The failed restore leaves the slot empty after reload, while the container still holds its
    // bitmap for a later try.
    EXPECT_EQ(SlotTextures[70], nullptr);
    ASSERT_NE(TextureContainerOf(70), nullptr);
    EXPECT_NE(TextureContainerOf(70)->bitmap, nullptr);
    // The figures come from the display's video memory.
    EXPECT_EQ(TextureMemoryTotal, total - available + 100);
    EXPECT_LE(TextureMemoryFree, 100u);
}

TEST_F(ContainerTest, EveryTextureOfTheSampleRaceViewIsLoaded) {
    LoadQuickRace(1, "raceview");
    ASSERT_EQ(InitDeviceObjects(dev->device, 0), 0);
    ReloadTextureTable();
    EffectsOption = 1;
    SkyOption = 1;
    FramesPerSecond = 30;   // the glass is drawn from 10 frames a second
    BuildScene(0, ViewedCar[0]);
    ASSERT_GT(TextureSortPairCount, 200);
    std::set<int> slots, missing;
    int runs = 0, previous = -1;
    // Entries come in pairs. The second entry of each pair is a polygon's word offset; dividing it
    // by POLYGON_WORDS gives its index in PolygonList.
    for (int i = 0; i < TextureSortPairCount; i += 2) {
        const int slot = PolygonList[TextureSortPairs[i + 1] / POLYGON_WORDS].slot;
        slots.insert(slot);
        // A slot outside 1 to 2064, or one without a texture, counts as missing.
        if (slot < 1 || slot > 2064 || !SlotTextures[slot])
            missing.insert(slot);
        // Counts each change of slot in sorted order. For the slot sequence 5, 5, 7, 5, runs is 3.
        runs += slot != previous;
        previous = slot;
    }
    // The message, and with it *missing.begin(), is only evaluated when the expectation fails, and
    // the set is not empty then.
    EXPECT_TRUE(missing.empty()) << "first slot without a texture: " << *missing.begin();
    for (int slot : {77, 78, 70, 72, 1000, 1040, 1999, 1998, 1997})
        EXPECT_TRUE(slots.count(slot)) << "slot " << slot << " is in the view";

    // One draw call per run of equal slots at most.
    PlatDeviceBeginScene(dev->device);
    DrawPolygonList3D(dev->device, 0);
    PlatDeviceEndScene(dev->device);
    // Consecutive polygons that share a slot can go in one draw, so the draws can be no more than
    // the runs counted above.
    EXPECT_LE(PlatDeviceDrawCount(dev->device), runs);
    EXPECT_GT(PlatDeviceDrawCount(dev->device), 10);
}
