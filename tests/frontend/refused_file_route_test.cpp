// A player's file refused while the menus run is seen there: a settings
// file one byte short gives its notice over the main menu, on dark bands at
// the top of the screen (the file and why, then where its bytes are kept),
// and reading the file again (the start-up and the first menu frame read
// it, and so does the controls screen's BACK) adds no more lines.  The game
// runs on the defaults, and entering the main menu again saves them, but
// not over the player's bytes.  Clicked by the labels a player reads
// (labelled_route.h).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "common/test_game.h"
#include "frontend/menu_notices.h"
#include "labelled_route.h"
#include "platform/plat_surface.h"

namespace {

using Rgb = LabelledRoute::Rgb;

const Rgb kBand = LabelledRoute::Widen((uint16_t)PlatPixelFromRgb(PLAT_PF_RGB565, 16, 16, 24));

bool IsBand(const Rgb& p) { return p.r == kBand.r && p.g == kBand.g && p.b == kBand.b; }

// The notice bands a shot shows: a band fills the left margin of its row
// from top to bottom.
int NoticeBands(const std::string& tga) {
    int bands = 0;
    for (int row = 0; row < MENU_NOTICE_LINES; row++) {
        int band = 0, all = 0;
        for (int y = row * MENU_NOTICE_LINE_HEIGHT; y < (row + 1) * MENU_NOTICE_LINE_HEIGHT; y++) {
            for (int x = 0; x < 5; x++, all++)
                band += IsBand(LabelledRoute::ShotPixel(tga, x, y));
        }
        bands += band == all;
    }
    return bands;
}

// Pixels of the first band's row that are the text's, not the band's.
int TextPixels(const std::string& tga) {
    int n = 0;
    for (int y = 2; y < MENU_NOTICE_LINE_HEIGHT - 2; y++) {
        for (int x = 6; x < 200; x++)
            n += !IsBand(LabelledRoute::ShotPixel(tga, x, y));
    }
    return n;
}

// Cuts the last byte off the sample folder's file `name` (in `dir`), whose
// size the game wants; returns the bytes left in it.
std::string CutLastByte(const std::string& dir, const std::string& name, size_t size) {
    const std::string whole = ReadHostFile(dir + "/" + name);
    EXPECT_EQ(whole.size(), size) << name;
    const std::string cut = whole.substr(0, whole.empty() ? 0 : whole.size() - 1);
    std::ofstream(dir + "/" + name, std::ios::binary) << cut;
    return cut;
}

// Runs the route in the game folder, headless, and checks its shots.
void RunRoute(LabelledRoute& route) {
    std::string log;
    ASSERT_EQ(route.RunLogged(&log), 0) << log;
    route.CheckShots();
}

TEST(RefusedFileRoute, ACutSettingsFileIsToldOnceAndKeptAsideBeforeTheMainMenuSavesTheDefaults) {
    const std::string dir = MakeTestGameFolder("refused");
    const std::string damaged = CutLastByte(dir, "Config/config.cfg", 9484);

    LabelledRoute route(dir);
    route.Line(150, "shot first.tga");
    route.Click(0, "OPTIONS");
    route.Click(0, "CONTROLS", 70);
    route.Expect(8);
    route.Click(8, "BACK", 70);
    route.Expect(0);
    route.Line(route.frame, "shot again.tga");
    RunRoute(route);

    const std::string first = ReadHostFile(dir + "/first.tga");
    ASSERT_EQ(first.size(), 18u + 640 * 480 * 3);
    EXPECT_EQ(NoticeBands(first), 2) << "the file and why, then where it is kept";
    EXPECT_GT(TextPixels(first), 60) << "the band carries its text";
    const std::string again = ReadHostFile(dir + "/again.tga");
    ASSERT_EQ(again.size(), 18u + 640 * 480 * 3);
    EXPECT_EQ(NoticeBands(again), 2) << "one notice for three reads";
    // The game ran on the defaults and the main menu saved them; the
    // player's bytes were copied aside first.
    EXPECT_EQ(ReadHostFile(dir + "/Config/config.cfg").size(), 9484u) << "the main menu saved the settings";
    EXPECT_EQ(ReadHostFile(dir + "/Config/config.cfg.refused"), damaged);
}

// A profile cut short is read at its log-in and again at every entry of the
// main menu (which brings back the logged-in profile's career): one notice.
TEST(RefusedFileRoute, ACutProfileReadAtEachMainMenuEntryShowsOneNotice) {
    const std::string dir = MakeTestGameFolder("refused-profile");
    std::ofstream(dir + "/USERS/KIM.usr", std::ios::binary) << std::string(10, '\x01');

    LabelledRoute route(dir);
    route.Click(0, "PLAY");
    route.Click(0, "SINGLE RACE", 70);
    route.Expect(18);
    route.ClickRow(18, 615);
    route.Click(18, "OK", 70);
    route.Expect(2);
    route.Click(2, "OK");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    route.Click(0, "PLAY");
    route.Click(0, "SINGLE RACE", 70);
    route.Expect(18);
    route.Click(18, "BACK", 70);
    route.Expect(0);
    route.Line(route.frame, "shot again.tga");
    std::string log;
    ASSERT_EQ(route.RunLogged(&log, true), 0) << log;
    route.CheckShots();
    const std::string again = ReadHostFile(dir + "/again.tga");
    ASSERT_EQ(again.size(), 18u + 640 * 480 * 3);
    EXPECT_EQ(NoticeBands(again), 2) << log;
}

// A visual options file of the wrong size is told like any other refused
// file, and kept aside before the display screen's OK writes the options.
TEST(RefusedFileRoute, ARefusedVisualOptionsFileIsToldAndKeptAside) {
    const std::string dir = MakeTestGameFolder("refused-visual");
    const std::string damaged = CutLastByte(dir, "Config/visual.cfg", 48);

    LabelledRoute route(dir);
    route.Line(150, "shot first.tga");
    route.Click(0, "OPTIONS");
    route.Click(0, "DISPLAY", 70);
    route.Expect(6);
    route.Click(6, "OK", 70);
    RunRoute(route);
    EXPECT_EQ(NoticeBands(ReadHostFile(dir + "/first.tga")), 2);
    EXPECT_EQ(ReadHostFile(dir + "/Config/visual.cfg").size(), 48u) << "OK wrote the options";
    EXPECT_EQ(ReadHostFile(dir + "/Config/visual.cfg.refused"), damaged);
}

// With the nine copy names of the settings taken by other bytes, no copy
// of the cut file can be kept: the notice says so, and neither the main
// menu nor the profile screen, which both save the settings as they open,
// saves over the player's bytes.
TEST(RefusedFileRoute, ASettingsFileNoCopyKeepsIsNeverSavedOver) {
    const std::string dir = MakeTestGameFolder("refused-nocopy");
    const std::string damaged = CutLastByte(dir, "Config/config.cfg", 9484);
    for (int n = 1; n <= 9; n++)
        std::ofstream(dir + "/Config/config.cfg.refused" + (n == 1 ? std::string() : std::to_string(n)))
            << "another copy " << n;

    LabelledRoute route(dir);
    route.Line(150, "shot first.tga");
    route.Click(0, "PLAY");
    route.Click(0, "SINGLE RACE", 70);
    route.Expect(18);
    RunRoute(route);
    EXPECT_EQ(NoticeBands(ReadHostFile(dir + "/first.tga")), 2) << "the file and why, then that no copy is kept";
    EXPECT_EQ(ReadHostFile(dir + "/Config/config.cfg"), damaged) << "the player's bytes, never saved over";
}

// A settings file the player made read-only: the main menu and the profile
// screen, which save the settings as they open, leave its bytes and its
// mode, and the menus say once that it was not saved (the failed save's
// line, then that the file is read-only).
TEST(RefusedFileRoute, AReadOnlySettingsFileIsNeverSavedOverAndTheMenusSaySo) {
    const std::string dir = MakeTestGameFolder("readonly");
    const std::string path = dir + "/Config/config.cfg";
    const std::string mine = ReadHostFile(path);
    ASSERT_EQ(mine.size(), 9484u);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    LabelledRoute route(dir);
    route.Line(150, "shot first.tga");
    route.Click(0, "OPTIONS");
    route.Click(0, "CONTROLS", 70);
    route.Expect(8);
    route.Click(8, "BACK", 70);
    route.Expect(0);
    route.Line(route.frame, "shot menu.tga");
    route.Click(0, "PLAY");
    route.Click(0, "SINGLE RACE", 70);
    route.Expect(18);
    route.Line(route.frame, "shot profile.tga");
    RunRoute(route);
    EXPECT_EQ(NoticeBands(ReadHostFile(dir + "/first.tga")), 0) << "nothing saved yet";
    const std::string menu = ReadHostFile(dir + "/menu.tga");
    EXPECT_EQ(NoticeBands(menu), 2) << "the failed save, then why";
    EXPECT_GT(TextPixels(menu), 60);
    EXPECT_EQ(NoticeBands(ReadHostFile(dir + "/profile.tga")), 2) << "the profile screen's failed save says nothing new";
    EXPECT_EQ(ReadHostFile(path), mine);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "the file keeps its mode";
}

// Without a refused file the menus show no notice band.
TEST(RefusedFileRoute, AGoodFolderShowsNoLine) {
    const std::string dir = MakeTestGameFolder("accepted");
    std::ofstream(dir + "/route.txt") << "150 shot first.tga\n";
    ASSERT_EQ(RunGameLogged(dir, "--headless --recording-device --frames 155 --script route.txt", "route.log"), 0);
    const std::string first = ReadHostFile(dir + "/first.tga");
    ASSERT_EQ(first.size(), 18u + 640 * 480 * 3);
    EXPECT_EQ(NoticeBands(first), 0);
}

}  // namespace
