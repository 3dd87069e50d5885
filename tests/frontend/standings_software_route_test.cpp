// The standings after a championship race on the software path, with a
// race display mode below 640 x 480: a championship race played through the
// menus in this process, its cars brought in by the finish-order hook, and
// the race's points screen shot as its rows slide in and once they rest.
#include <cstdio>
#include <string>
#include <vector>

#include "frame/vfs.h"
#include "labelled_route.h"
#include "platform/plat_file.h"
#include "race_run_util.h"
#include "render/bitmaps.h"
#include "render/render_state.h"
#include "render/text_printer.h"

namespace {

using Rgb = LabelledRoute::Rgb;

enum { SHOT_EVERY = 10, SHOTS = 110, SHOT_BYTES = 18 + 640 * 480 * 3 };
enum { ROWS = 8, ROW_TOP = 140, ROW_STEP = 42 - ROWS };

// A 640 x 480 picture of the archives as the 5-6-5 screen shows it.
std::vector<Rgb> PageOnScreen(const char* path) {
    std::vector<Rgb> pixels;
    BmpImage page;
    EXPECT_TRUE(LoadBitmapFromVfs(path, &page)) << path;
    if (page.width < 640 || page.height < 480)
        return pixels;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const uint32_t c = BmpPixelRgb(page, x, y);
            const int r = (int)(c >> 16 & 255), g = (int)(c >> 8 & 255), b = (int)(c & 255);
            pixels.push_back(LabelledRoute::Widen((uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3)));
        }
    return pixels;
}

// Pixels of a shot's box that differ from the background.
int Ink(const std::string& tga, const std::vector<Rgb>& page, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            n += !LabelledRoute::Near(LabelledRoute::ShotPixel(tga, x, y), page[(size_t)y * 640 + x], 8);
    return n;
}

// The number of rows of a shot's box that hold ink.
int InkHeight(const std::string& tga, const std::vector<Rgb>& page, int x0, int y0, int x1, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; y++)
        rows += Ink(tga, page, x0, y, x1, y + 1) > 0;
    return rows;
}

bool ShowsPage(const std::string& tga, const std::vector<Rgb>& page) {
    if (tga.size() != SHOT_BYTES || page.empty())
        return false;
    for (int y : {2, 8, 470, 476})
        for (int x : {2, 8, 630, 636})
            if (!LabelledRoute::Near(LabelledRoute::ShotPixel(tga, x, y), page[(size_t)y * 640 + x], 8))
                return false;
    return true;
}

struct SoftwareStandings : RaceRunTest {};

TEST_F(SoftwareStandings, RowsSlideInWithoutATrailInFullSizeFontsAfterASmallRaceMode) {
    const std::string dir = MakeTestGameFolder("standings_soft", true, {10, 12, 60, 69});
    const DisplayConfigRecord config = {512, 384, 16, 0, 0, 0};   // the software path's smallest mode
    ASSERT_TRUE(PlatWriteFileAtomic("Config\\Vondel.cfg", &config, sizeof config));
    LabelledRoute route(dir);
    route.NewProfileToSingleRace("STAND");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    route.ToChampionshipScreen();
    route.Click(22, "GRAND TOUR", 70);
    route.StartRaceFromCarChoice();
    // A shot every ten frames through the race and well into its points
    // screen, whose Space nobody presses.
    for (int i = 0; i < SHOTS; i++) {
        route.Line(route.frame, "shot s" + std::to_string(i) + ".tga");
        route.Wait(SHOT_EVERY);
    }
    OrderFinishes({{1, 2, 3, 0, 4, 5, 6, 7}});
    ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame + 1), 0);
    EXPECT_EQ(ChampionshipRace, 1) << "the race was scored";
    EXPECT_EQ(FullSizeFonts, 0) << "the standings put the small fonts back";
    EXPECT_EQ(ForceTargetBlit, 0) << "the standings put the work surface back";

    ASSERT_TRUE(VfsScanArchives());   // the run's shutdown closed them
    const std::vector<Rgb> results = PageOnScreen("Menus\\Results.bmp");
    ASSERT_FALSE(results.empty());
    std::vector<std::string> shots;   // the race's points screen, shot by shot
    for (int i = 0; i < SHOTS; i++) {
        std::string tga = ReadHostFile(dir + "/s" + std::to_string(i) + ".tga");
        if (ShowsPage(tga, results))
            shots.push_back(std::move(tga));
        else
            ASSERT_TRUE(shots.empty()) << "shot " << i << ": the race's points screen ended";
    }
    const int rest = 200 / SHOT_EVERY;   // frames for the last row to come to rest
    ASSERT_GT((int)shots.size(), rest + 2);
    const int bottom = ROW_TOP + ROWS * ROW_STEP;
    // While they slide the rows cross the screen's left edge and the gap
    // between the names and the points ...
    int crossed = 0;
    for (int i = 0; i < rest; i++)
        crossed += Ink(shots[(size_t)i], results, 0, ROW_TOP, 64, bottom) > 0;
    EXPECT_GT(crossed, 0) << "the rows slide in from the left";
    // ... which hold nothing of them once they rest: no trail of glyphs.
    for (size_t i = rest; i < shots.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ink(shots[i], results, 0, ROW_TOP, 64, bottom), 0) << "glyphs left at the left edge";
        EXPECT_EQ(Ink(shots[i], results, 308, ROW_TOP, 332, bottom), 0) << "glyphs left between names and points";
        EXPECT_GT(Ink(shots[i], results, 336, ROW_TOP, 600, ROW_TOP + ROW_STEP), 0) << "the first row's points";
    }
    // The fonts of a 640 x 480 screen: the rows in font 1 (font 3 on a
    // small mode), the title in font 0 (font 1).
    const std::string& last = shots.back();
    EXPECT_GT(InkHeight(last, results, 336, ROW_TOP, 600, ROW_TOP + ROW_STEP), FontHeight[3]);
    EXPECT_GT(InkHeight(last, results, 100, 28, 540, 70), FontHeight[1]);
    if (!getenv("QUORVIX_KEEP_TEST_FOLDERS"))
        (void)system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
