// The 2D surfaces from the sample folder: every HUD and font surface at its
// size with its picture and key (the "b" pictures on small modes), missing
// pictures, the width files delivered with the fonts, the menu picture
// cache, the replay logo, and the loading and results screens.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bmp_files.h"
#include "common/test_game.h"
#include "frame/display.h"
#include "frame/frame_state.h"
#include "frame/framework.h"
#include "frame/vfs.h"
#include "frontend/frontend_state.h"
#include "platform/plat_file.h"
#include "platform/plat_system.h"
#include "platform/plat_window.h"
#include "race/race_state.h"
#include "render/bitmaps.h"
#include "render/debug_labels.h"
#include "render/render_state.h"
#include "render/surface_test_util.h"
#include "render/surfaces2d.h"
#include "render/text_printer.h"

namespace {

// One HUD or font surface as LoadHudSurfaces must leave it: its size on full and on small modes,
// and the picture and colour key it must carry. The struct holds a pointer to the surface's
// global, so the table can exist before any surface is created and still read each one after a
// load.
struct Board {
    PlatSurface** surface;
    int width, height, smallWidth, smallHeight;
    const char* file;      // the small picture adds "b"
    uint32_t keyRgb;       // 0xRRGGBB, or none
};
// Lies above every 0xRRGGBB value, which uses only the low 24 bits, so it never matches a real key
// colour.
constexpr uint32_t NO_KEY = 0xFFFFFFFFu;

// Twelve boards. The missing-picture test picks kBoards[1], [4], [10] and [11] by index, so
// reordering this table changes what that test checks.
const Board kBoards[] = {
    {&SmallFontSurface, 543, 40, 543, 40, "ArtWork\\Extras\\Bmp\\Font1", 0xFFFFFF},
    {&NotSurface, 210, 42, 210, 42, "Menus\\Not", NO_KEY},
    {&FontSurface, 4118, 128, 4118, 128, "Menus\\Fonts1", 0x00FF00},
    {&LogoSurface, 150, 68, 150, 68, "Menus\\logo1", 0x00FF00},
    {&CountdownDigitsSurface, 273, 91, 135, 45, "MENUS\\Textos123", 0x00FF00},
    {&GoSurface, 241, 92, 118, 45, "MENUS\\TextosGo", 0x00FF00},
    {&NitroLightSurface, 63, 23, 33, 12, "ArtWork\\Extras\\S-Boards\\LuzNitro", 0x000000},
    {&PositionBoardSurface, 318, 65, 160, 32, "ArtWork\\Extras\\S-Boards\\MarcaPos", 0x000000},
    {&PenaltyLightSurface, 123, 41, 60, 20, "ArtWork\\Extras\\S-Boards\\penaltisluz", 0x000000},
    {&TimeBoardSurface, 182, 140, 91, 90, "ArtWork\\Extras\\S-Boards\\MarcaTime", 0x000000},
    {&JumpMeterSurface, 6, 200, 6, 100, "ArtWork\\Extras\\S-Boards\\Jump", 0xFF00FF},
    {&BallSurface, 12, 6, 6, 3, "ArtWork\\Extras\\S-Boards\\bolas", 0x0000FF},
};

// The jump meter keeps its 6-pixel width on small modes while its height drops from 200 to 100.
// Comparing widths alone would miss that it also reads the "b" picture.
bool HalvesOnSmallModes(const Board& board) { return board.smallWidth != board.width || board.surface == &JumpMeterSurface; }

// Converts 0xRRGGBB to the surface's own pixel value. For example, 0x00FF00 is passed as red 0,
// green 255, blue 0.
uint32_t Pixel(PlatSurface* surface, uint32_t rgb) {
    return PlatPixelFromRgb(PlatSurfaceFormat(surface), (int)(rgb >> 16 & 255), (int)(rgb >> 8 & 255), (int)(rgb & 255));
}

// The number of pixels of the surface's top-left corner that differ from
// the picture file, drawn 1:1.
int PixelsUnlikeFile(PlatSurface* surface, const std::string& path) {
    // Negative results mark failures rather than counts: -1 if the picture is not found, -2 if it
    // is larger than the surface, -3 if the lock fails. An EXPECT_EQ against 0 then shows which of
    // these happened.
    BmpImage image;
    if (!LoadBitmapFromVfs(path.c_str(), &image))
        return -1;
    // Only the picture's own area is compared. A surface larger than the picture passes if its
    // top-left part matches.
    if (image.width > PlatSurfaceWidth(surface) || image.height > PlatSurfaceHeight(surface))
        return -2;
    void* bits = nullptr;
    int pitch = 0;
    if (PlatSurfaceLock(surface, nullptr, PLAT_WAIT, &bits, &pitch) != DD_OK)
        return -3;
    int differ = 0;
    for (int y = 0; y < image.height; y++) {
        // Rows are stepped by the pitch, since a row may be wider than its pixels. Each pixel is
        // read as 16 bits, and the expected colour is cut to 16 bits the same way.
        const uint16_t* row = (const uint16_t*)((const uint8_t*)bits + (long)y * pitch);
        for (int x = 0; x < image.width; x++)
            differ += row[x] != (uint16_t)Pixel(surface, BmpPixelRgb(image, x, y));
    }
    PlatSurfaceUnlock(surface);
    return differ;
}

void ExpectBoards(bool small) {
    for (const Board& board : kBoards) {
        PlatSurface* surface = *board.surface;
        ASSERT_NE(surface, nullptr) << board.file;
        EXPECT_EQ(PlatSurfaceWidth(surface), small ? board.smallWidth : board.width) << board.file;
        EXPECT_EQ(PlatSurfaceHeight(surface), small ? board.smallHeight : board.height) << board.file;
        // On small modes only the boards that shrink read the "b" picture. The countdown digits
        // read "MENUS\\Textos123b.bmp", while Font1, 543 x 40 in both modes, keeps
        // "ArtWork\\Extras\\Bmp\\Font1.bmp".
        const std::string file =
            std::string(board.file) + (small && HalvesOnSmallModes(board) ? "b" : "") + ".bmp";
        EXPECT_EQ(PixelsUnlikeFile(surface, file), 0) << file;
        uint32_t low = 0, high = 0;
        // A board without a key must report no colour key at all. A keyed board must have a
        // one-colour range: low equals high, and both equal the key converted to the surface's
        // format.
        if (board.keyRgb == NO_KEY) {
            EXPECT_NE(PlatSurfaceGetColourKey(surface, &low, &high), DD_OK) << board.file;
        } else {
            ASSERT_EQ(PlatSurfaceGetColourKey(surface, &low, &high), DD_OK) << board.file;
            EXPECT_EQ(low, Pixel(surface, board.keyRgb)) << board.file;
            EXPECT_EQ(high, low);
        }
    }
}

class SampleSurfaces : public ::testing::Test {
protected:
    // Each test starts in a fresh game folder at 640 x 480 with the German art off, so the
    // full-size boards and logo1 are the expected results.
    void SetUp() override {
        MakeTestGameFolder("surfaces");
        SurfaceWidth = 640;
        SurfaceHeight = 480;
        DisplayConfig.width = 640;
        DisplayConfig.height = 480;
        GermanArt = 0;
    }
    // Frees both the HUD surfaces and the menu picture cache, so no surface stays live into the
    // next test.
    void TearDown() override {
        FreeHudSurfaces();
        FreeMenuGfxCache();
    }
};

}  // namespace

TEST_F(SampleSurfaces, EachLoadsItsPictureAtItsSizeWithItsKey) {
    LoadHudSurfaces();
    ExpectBoards(false);
    EXPECT_EQ(PlatSurfaceWidth(ScreenCopySurface), 640);
    EXPECT_EQ(PlatSurfaceHeight(FadeFromSurface), 480);
    EXPECT_EQ(PlatSurfaceWidth(SkyBitmapSurface), 320);
    EXPECT_EQ(PlatSurfaceHeight(SkyBackdropSurface), 320);

    // The fonts come with their widths: the delivered digits, spaces and
    // frame pieces, and rows that fit the strip.
    ASSERT_EQ(LoadGlyphWidths(), 1);
    // The tables are indexed from code 33, so '1' (code 49) is entry 16.
    const int one[FONT_COUNT] = {15, 8, 8, 4, 4}, zero[FONT_COUNT] = {27, 13, 13, 7, 7};
    const int frameEnd[FONT_COUNT] = {13, 11, 11, 6, 6}, frameMiddle[FONT_COUNT] = {8, 4, 4, 4, 4};
    for (int font = 0; font < FONT_COUNT; font++) {
        EXPECT_EQ(GlyphWidthTable[font]['1' - 33], one[font]);
        EXPECT_EQ(GlyphWidthTable[font]['0' - 33], zero[font]);
        EXPECT_EQ(GlyphWidthTable[font][FRAME_LEFT - 33], frameEnd[font]);
        EXPECT_EQ(GlyphWidthTable[font][FRAME_MIDDLE - 33], frameMiddle[font]);
        EXPECT_EQ(GlyphWidthTable[font][FRAME_RIGHT - 33], frameEnd[font]);
        // These codes must have zero width in every font. Letters and the accented 0xE9, 0xFC and
        // 0xD1 must have some width.
        for (int code : {129, 160, 173, 208, 254})
            EXPECT_EQ(GlyphWidthTable[font][code - 33], 0) << code;
        for (int code : {(int)'A', (int)'z', 0xE9, 0xFC, 0xD1})
            EXPECT_GT(GlyphWidthTable[font][code - 33], 0) << code;
        // Entry 221 is code 254, the highest one. Its offset plus its width must end inside the
        // 4118-pixel strip.
        EXPECT_LE(GlyphOffsetTable[font][221] + GlyphWidthTable[font][221], 4118);
    }
    // Fonts 1 and 2 must have identical width tables, and so must fonts 3 and 4.
    EXPECT_EQ(memcmp(GlyphWidthTable[1], GlyphWidthTable[2], sizeof GlyphWidthTable[1]), 0);
    EXPECT_EQ(memcmp(GlyphWidthTable[3], GlyphWidthTable[4], sizeof GlyphWidthTable[3]), 0);
    const uint8_t head[32] = {4, 2, 4, 6, 6, 6, 6, 2, 4, 4, 6, 6, 2, 6, 2, 5,
                              6, 3, 6, 6, 6, 6, 6, 6, 6, 6, 2, 3, 4, 6, 4, 6};
    EXPECT_EQ(memcmp(SmallFontWidths, head, sizeof head), 0);

    // Every glyph of the strip keeps to its cell: the key shows between the
    // digits of a band.
    EXPECT_EQ(PixelAt(FontSurface, GlyphOffsetTable[1]['1' - 33], 50), Pixel(FontSurface, 0x00FF00));
}

TEST_F(SampleSurfaces, SmallModesLoadTheHalfSizePictures) {
    // Both the display and the surface size are set to 512 x 384. At this size the boards must
    // load at their small sizes, and the sky backdrop takes the screen's width.
    DisplayConfig.width = 512;
    DisplayConfig.height = 384;
    SurfaceWidth = 512;
    SurfaceHeight = 384;
    LoadHudSurfaces();
    ExpectBoards(true);
    EXPECT_EQ(PlatSurfaceWidth(SkyBackdropSurface), 512);
    EXPECT_EQ(PlatSurfaceHeight(SkyBackdropSurface), 256);
}

TEST_F(SampleSurfaces, TheGermanLogoAndFreeingEverySurface) {
    GermanArt = 1;
    LoadHudSurfaces();
    // With GermanArt set the logo must match logo2. The mismatch with logo1 also shows that the
    // two pictures really differ.
    EXPECT_EQ(PixelsUnlikeFile(LogoSurface, "Menus\\logo2.bmp"), 0);
    EXPECT_NE(PixelsUnlikeFile(LogoSurface, "Menus\\logo1.bmp"), 0);
    const int live = PlatSurfaceLiveCount();
    FreeHudSurfaces();
    // Sixteen surfaces must be freed: the twelve boards and four more. Each board's global must
    // also be set back to null.
    EXPECT_EQ(PlatSurfaceLiveCount(), live - 16);
    for (const Board& board : kBoards)
        EXPECT_EQ(*board.surface, nullptr);
    FreeHudSurfaces();   // twice is harmless
    // The font strip can also be loaded and freed on its own, outside the HUD set.
    LoadFontsSurface();
    EXPECT_EQ(PlatSurfaceWidth(FontSurface), 4118);
    FreeFontsSurface();
    EXPECT_EQ(FontSurface, nullptr);
}

TEST(Surfaces, AMissingPictureLeavesItsSurfaceInItsKeyColour) {
    // A folder without archives: no picture is found.
    const std::string dir = MakeTestFolder("empty");
    // After moving into the empty folder, closing the archives leaves the loader nothing to find.
    ASSERT_TRUE(PlatSetCurrentDir(dir.c_str()));
    VfsClose();
    DisplayConfig.width = 640;
    DisplayConfig.height = 480;
    LoadHudSurfaces();
    // The boards checked are Not (no key, so 0 is expected), the countdown digits, the jump meter
    // and the balls. Each is sampled at two opposite corners and at the centre.
    const Board* checks[] = {&kBoards[1], &kBoards[4], &kBoards[10], &kBoards[11]};
    for (const Board* board : checks) {
        PlatSurface* surface = *board->surface;
        const uint16_t expected = board->keyRgb == NO_KEY ? 0 : (uint16_t)Pixel(surface, board->keyRgb);
        const int w = PlatSurfaceWidth(surface), h = PlatSurfaceHeight(surface);
        EXPECT_EQ(PixelAt(surface, 0, 0), expected) << board->file;
        EXPECT_EQ(PixelAt(surface, w - 1, h - 1), expected) << board->file;
        EXPECT_EQ(PixelAt(surface, w / 2, h / 2), expected) << board->file;
    }
    // Without the width files nothing is printed and no debug text drawn.
    EXPECT_EQ(LoadGlyphWidths(), 0);
    EXPECT_EQ(LoadSmallFontWidths(), 0);
    // This test has no fixture, so it frees the HUD surfaces itself.
    FreeHudSurfaces();
}

// A true-colour font strip (1.5 MB, more than a 640 x 480 screen of 32-bit
// pixels) is read and drawn whole: the game used to refuse it without a
// word and print every text blank.  A picture the game cannot take is
// named, with the reason.
TEST(Surfaces, ATrueColourFontStripLoadsAndARefusedPictureIsNamed) {
    // A gradient so that neighbouring pixels differ. For example, at x 1000, y 63 the red is 7000
    // & 255 = 88, the green 126, and the blue 1063 & 255 = 39.
    MkPicture strip;
    strip.width = 4118;
    strip.height = 128;
    for (int y = 0; y < strip.height; y++) {
        for (int x = 0; x < strip.width; x++)
            strip.rgb.push_back((uint32_t)((x * 7 & 255) << 16 | (y * 2 & 255) << 8 | ((x + y) & 255)));
    }
    BmpLayout trueColour;
    trueColour.bits = 24;
    const std::vector<uint8_t> file = EncodeBmp(strip, trueColour);
    // The encoded file must exceed BMP_FILE_CAPACITY, so the load is made to handle a file above
    // that size.
    ASSERT_GT(file.size(), (size_t)BMP_FILE_CAPACITY);
    // The mounted MENUS archive holds the strip and a 100-byte file of 'x' characters. That file
    // is no bitmap and must be refused by name.
    MountArchive("MENUS", {{"Fonts1.bmp", file}, {"Not.bmp", std::vector<uint8_t>(100, 'x')}});
    DisplayConfig.width = 640;
    DisplayConfig.height = 480;
    LoadHudSurfaces();
    ASSERT_NE(FontSurface, nullptr);
    // The samples cover the first, middle and last rows, and columns up to the last one, 4117. The
    // expected colours go through Pixel and a 16-bit cut, so they match what the surface stores.
    for (int y : {0, 63, 127}) {
        for (int x : {0, 1000, 2047, 4117}) {
            EXPECT_EQ(PixelAt(FontSurface, x, y), (uint16_t)Pixel(FontSurface, strip.rgb[(size_t)(y * 4118 + x)]))
                << x << "," << y;
        }
    }
    // BitmapRefusal must give the path, the byte count and the reason.
    EXPECT_NE(std::string(BitmapRefusal()).find("Menus\\Not.bmp (100 bytes) refused: not a bitmap"),
              std::string::npos)
        << BitmapRefusal();
    // The standings screen's own load of the strip, after a smaller
    // picture, reads it again whole.
    FreeFontsSurface();
    // The reload after the free must again read the whole strip. The bottom-right pixel is the
    // last one in the file.
    LoadFontsSurface();
    ASSERT_NE(FontSurface, nullptr);
    EXPECT_EQ(PixelAt(FontSurface, 4117, 127), (uint16_t)Pixel(FontSurface, strip.rgb.back()));
    FreeHudSurfaces();
    VfsClose();
}

TEST_F(SampleSurfaces, AMenuPictureLoadsOnceAndKeepsItsFlags) {
    LoadMenuGfx(31, 4);
    ASSERT_EQ(MenuGfxLoaded[31], 1);
    PlatSurface* first = MenuGfxCache[31];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MenuGfxSize[31].width, 320);
    EXPECT_EQ(MenuGfxSize[31].height, 52);
    EXPECT_EQ(MenuGfxSize[31].flags, 4);
    EXPECT_EQ(PixelsUnlikeFile(first, "MENUS\\GFX\\0031.bmp"), 0);
    // Both start at 1, so a call that left them untouched would fail the black check.
    uint32_t low = 1, high = 1;
    ASSERT_EQ(PlatSurfaceGetColourKey(first, &low, &high), DD_OK) << "the menus copy it with its colour key";
    EXPECT_EQ(low, 0u) << "black";
    EXPECT_EQ(high, 0u);

    // A second load with different flags must keep the same surface and leave the flags at 4.
    LoadMenuGfx(31, 8);
    EXPECT_EQ(MenuGfxCache[31], first);
    EXPECT_EQ(MenuGfxSize[31].flags, 4) << "not even the flags change";

    // Numbers outside the cache do nothing.
    const int live = PlatSurfaceLiveCount();
    // -1 and 535 lie outside the cache (534 is valid, as used below), and no surface may be
    // created for them.
    LoadMenuGfx(-1, 1);
    LoadMenuGfx(535, 1);
    EXPECT_EQ(PlatSurfaceLiveCount(), live);

    // A number without a picture is marked loaded, with no surface.
    LoadMenuGfx(14, 2);
    EXPECT_EQ(MenuGfxLoaded[14], 1);
    EXPECT_EQ(MenuGfxCache[14], nullptr);
    EXPECT_EQ(MenuGfxSize[14].width, 0);

    // The set, the preloaded animation frames, and their release.
    LoadMenuGfxSet();
    PreloadMenuGfx();
    for (int n : {1, 43, 64, 72, 284, 510, 534})
        EXPECT_NE(MenuGfxCache[n], nullptr) << n;
    // Freeing the preloaded frames clears both the surface and the loaded flag of those numbers.
    // Picture 31, loaded on its own, must remain.
    FreePreloadedMenuGfx();
    EXPECT_EQ(MenuGfxCache[284], nullptr);
    EXPECT_EQ(MenuGfxLoaded[510], 0);
    EXPECT_EQ(MenuGfxCache[31], first);
    FreeMenuGfxCache();
    EXPECT_EQ(MenuGfxCache[31], nullptr);
    EXPECT_EQ(MenuGfxLoaded[31], 0);
}

TEST_F(SampleSurfaces, TheReplayLogoOnlyForADemoFromIdleMenus) {
    LoadHudSurfaces();
    // A 640 x 480 screen filled with 0x0841. InkSpan on row 30 gives the span of pixels that
    // differ from that fill; an end of 0 means there are none.
    PlatSurface* screen = MakeSurface565(640, 480, 0x0841);
    // The 150-wide logo is expected 2 pixels in from the right edge.
    const int logoX = 640 - 152;
    ReplayPlaying = 1;
    FrontEndActive = 0;
    // The logo should appear only when three conditions hold together: a replay is playing, the
    // front end is off, and the idle timer is above 4800. Each of the next three calls breaks one
    // condition and must draw nothing.
    AttractIdleTimer = 4800;   // a replay the user chose
    DrawReplayLogo(screen);
    EXPECT_EQ(InkSpan(screen, 30, 0x0841).end, 0);
    ReplayPlaying = 0;
    AttractIdleTimer = 4801;
    DrawReplayLogo(screen);
    EXPECT_EQ(InkSpan(screen, 30, 0x0841).end, 0);
    ReplayPlaying = 1;
    FrontEndActive = 1;
    DrawReplayLogo(screen);
    EXPECT_EQ(InkSpan(screen, 30, 0x0841).end, 0);
    FrontEndActive = 0;
    // All three conditions now hold (the timer is 4801), so the ink on row 30 must fall within the
    // logo's 150 columns.
    DrawReplayLogo(screen);
    const Span span = InkSpan(screen, 30, 0x0841);
    EXPECT_GE(span.first, logoX);
    EXPECT_LE(span.end, logoX + 150);
    EXPECT_GT(span.end, span.first);
    EXPECT_EQ(PixelAt(screen, logoX + 2, 1), 0x0841) << "nothing above y 2";
    PlatSurfaceRelease(screen);
    // Cleared so that later tests do not see a replay playing.
    ReplayPlaying = 0;
}

namespace {

// Start-up's screens need the framework's render target.
class LoadingScreens : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTestGameFolder("loading");
        // The German pictures stay chosen once a German loading screen was
        // shown (a run keeps its language): each test starts without them.
        GermanArt = 0;
        ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
        DisplayConfig = {640, 480, 16, 0, 0, 1};
        WantedWidth = 640;
        WantedHeight = 480;
        WantedDepth = 16;
        ASSERT_EQ(EnumerateDrivers(ConfirmDevice), 0);
        ASSERT_EQ(CreateFramework(1), 0);
        UpdateScreenMetrics();
    }
    // Releases what SetUp made, in reverse order, starting with the work surface the screens draw
    // into. WorkSurface is set to null so no later release touches it again.
    void TearDown() override {
        PlatSurfaceRelease(WorkSurface);
        WorkSurface = nullptr;
        ReleaseFramework();
        FreeDriverList();
        PlatShutdown();
    }
    std::string dir;
};

}  // namespace

TEST_F(LoadingScreens, TheLoadingPictureInItsLanguage) {
    ShowLoadingScreen();
    // Expects RenderKind 2 and a 1440-row WorkSurface whose top-left part is the picture. The
    // render target must show the same pixel as WorkSurface.
    EXPECT_EQ(RenderKind, 2);
    EXPECT_EQ(GermanArt, 0);
    EXPECT_EQ(PlatSurfaceHeight(WorkSurface), 1440);
    EXPECT_EQ(PixelsUnlikeFile(WorkSurface, "Menus\\cargando.bmp"), 0);
    EXPECT_EQ(PixelAt(GetRenderTarget(), 320, 200), PixelAt(WorkSurface, 320, 200));

    const char ini[] = "[Main]\nlanguage=deutsch\n";
    // Writing language=deutsch to the ini makes the next ShowLoadingScreen switch to the German
    // art and picture.
    ASSERT_TRUE(PlatWriteFileAtomic("config\\vondel.ini", ini, strlen(ini)));
    ShowLoadingScreen();
    EXPECT_EQ(GermanArt, 1);
    EXPECT_EQ(PixelsUnlikeFile(WorkSurface, "Menus\\cargandoAleman.bmp"), 0);
}

TEST_F(LoadingScreens, ResultsBackgroundsAndTheirCopyToTheScreen) {
    // Argument 1 loads FResults and argument 0 loads Results, both into WorkSurface.
    LoadResultsBackground(1);
    EXPECT_EQ(PixelsUnlikeFile(WorkSurface, "Menus\\FResults.bmp"), 0);
    LoadResultsBackground(0);
    EXPECT_EQ(PixelsUnlikeFile(WorkSurface, "Menus\\Results.bmp"), 0);

    PlatSurface* target = GetRenderTarget();
    PlatSurfaceFill(target, nullptr, 0x1234, PLAT_WAIT);
    // The target reports busy for three more attempts, and BlitMenuBackground must still copy the
    // background.
    PlatSurfaceSimulateBusy(target, 3);   // still drawing three times
    BlitMenuBackground();
    EXPECT_EQ(PixelAt(target, 320, 240), PixelAt(WorkSurface, 320, 240));
    PlatSurfaceFill(target, nullptr, 0x1234, PLAT_WAIT);
    // A busy count that never runs out makes the copy give up, so the target keeps its fill. The
    // count is reset to 0 so the target works normally afterwards.
    PlatSurfaceSimulateBusy(target, 1000000000);   // never done: given up
    BlitMenuBackground();
    PlatSurfaceSimulateBusy(target, 0);
    EXPECT_EQ(PixelAt(target, 320, 240), 0x1234);
}
