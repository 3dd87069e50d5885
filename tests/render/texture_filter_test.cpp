// The texture filter of the display options on the Direct3D path: the
// visual options' byte 5 becomes the magnification and minification filter
// that every list gives the device, and on OpenGL a texture magnified by it
// is drawn in hard texels (nearest) or blended between them (linear).

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "d3d_test_util.h"
#include "frontend/frontend_state.h"
#include "render/lookup_tables.h"
#include "track/editors.h"
#include "track/track_state.h"

namespace {

const int kSlot = 70;

// A 2 x 2 texture of red, blue, blue and red.
PlatSurface* Checker() {
    PlatSurface* texture = nullptr;
    if (PlatSurfaceCreate(2, 2, PLAT_PF_RGB565, PLAT_SURF_TEXTURE, &texture) != DD_OK)
        return nullptr;
    void* bits = nullptr;
    int pitch = 0;
    if (PlatSurfaceLock(texture, nullptr, PLAT_WAIT, &bits, &pitch) == DD_OK) {
        const uint16_t red = (uint16_t)PlatPixelFromRgb(PLAT_PF_RGB565, 255, 0, 0);
        const uint16_t blue = (uint16_t)PlatPixelFromRgb(PLAT_PF_RGB565, 0, 0, 255);
        uint16_t* row0 = (uint16_t*)bits;
        uint16_t* row1 = (uint16_t*)((uint8_t*)bits + pitch);
        row0[0] = red;
        row0[1] = blue;
        row1[0] = blue;
        row1[1] = red;
        PlatSurfaceUnlock(texture);
    }
    return texture;
}

struct FilterTest : ::testing::Test {
    PlatSurface* texture = nullptr;
    void SetUp() override {
        ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
        RenderKind = 1;
        FrontEndActive = 0;
        EditorOpen = EditorActive = 0;
        Wireframe = 1;
        TrackGroup = 1;
        TrackCode = 10;
        SpecialPolygonCount = 0;
        const PlatDeviceCaps caps = DisplayCaps();
        ReadDeviceCaps(&caps);
        BuildColourRamp(255, 255, 255);
        texture = Checker();
        ASSERT_NE(texture, nullptr);
        TextureRenderFlags[kSlot] = 0;
        TextureSlotState[kSlot] = 0;
        SlotTextures[kSlot] = texture;
    }
    void TearDown() override {
        SlotTextures[kSlot] = nullptr;
        TextureSlotState[kSlot] = -1;
        PlatSurfaceRelease(texture);
        SetTextureFilter(PLAT_FILTER_LINEAR);
        PlatShutdown();
    }

    // One triangle of the texture, 50 pixels on its sides (25 a texel),
    // drawn with the filter the visual options' byte gives.
    static void DrawWithOption(TestDevice& dev, int option) {
        SetTextureFilter(option);
        TextureSortPairCount = 0;
        AddListPolygon(kSlot, 10, 255, 100.0f, 100.0f, 2.0f);
        PlatDeviceClear(dev.device, PLAT_CLEAR_TARGET | PLAT_CLEAR_ZBUFFER, 0, 0.0f);
        PlatDeviceBeginScene(dev.device);
        DrawPolygonList3D(dev.device, 0);
        PlatDeviceEndScene(dev.device);
    }

    // The colours inside the triangle, clear of its edges.
    static std::set<uint32_t> Colours(const std::vector<uint32_t>& picture) {
        std::set<uint32_t> colours;
        for (int y = 102; y < 140; y++) {
            for (int x = 102; x < 240 - y; x++)
                colours.insert(picture[y * 640 + x]);
        }
        return colours;
    }
};

TEST_F(FilterTest, TheOptionByteIsTheFilterEveryListGivesTheDevice) {
    TestDevice dev(PLAT_DEVICE_RECORDING);
    ASSERT_NE(dev.device, nullptr);
    const struct {
        int option;
        uint32_t filter;
    } cases[] = {{1, PLAT_FILTER_NEAREST},
                 {2, PLAT_FILTER_LINEAR},
                 {0, PLAT_FILTER_LINEAR},   // no file read: the default
                 {7, PLAT_FILTER_LINEAR},
                 {-1, PLAT_FILTER_LINEAR}};
    for (const auto& c : cases) {
        DrawWithOption(dev, c.option);
        EXPECT_EQ(PlatDeviceGetRenderState(dev.device, PLAT_RS_TEXTUREMAG), c.filter) << "byte " << c.option;
        EXPECT_EQ(PlatDeviceGetRenderState(dev.device, PLAT_RS_TEXTUREMIN), c.filter) << "byte " << c.option;
        // The draw itself had it: the last state before the draw of the
        // ordinary slot.
        uint32_t atDraw = 0;
        for (int i = 0; i < PlatDeviceEventCount(dev.device); i++) {
            PlatDeviceEvent e;
            PlatDeviceEventAt(dev.device, i, &e);
            if (e.kind == PLAT_EV_STATE && e.state == PLAT_RS_TEXTUREMAG)
                atDraw = e.value;
            if (e.kind == PLAT_EV_DRAW)
                break;
        }
        EXPECT_EQ(atDraw, c.filter) << "byte " << c.option;
        PlatDeviceClearEvents(dev.device);
    }
}

TEST_F(FilterTest, OnOpenGLNearestDrawsHardTexelsAndLinearBlendsThem) {
    TestDevice gl(PLAT_DEVICE_GL);
    if (!gl.device)
        GTEST_SKIP() << "no OpenGL context on EGL surfaceless";
    DrawWithOption(gl, 1);
    const std::vector<uint32_t> nearest = gl.Picture();
    DrawWithOption(gl, 2);
    const std::vector<uint32_t> linear = gl.Picture();
    DrawWithOption(gl, 0);
    const std::vector<uint32_t> unset = gl.Picture();

    const std::set<uint32_t> hard = Colours(nearest);
    EXPECT_EQ(hard, (std::set<uint32_t>{0xFF0000, 0x0000FF})) << "nearest shows only the texels' own colours";
    const std::set<uint32_t> blended = Colours(linear);
    EXPECT_GT(blended.size(), 8u) << "linear blends red into blue";
    EXPECT_TRUE(blended.count(0xFF0000) + blended.count(0x0000FF) < blended.size());
    EXPECT_TRUE(unset == linear) << "a byte that is neither 1 nor 2 draws as linear";
}

}  // namespace
