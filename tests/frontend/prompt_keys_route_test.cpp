// The prompts before and after a race name the key that ends their screen.
// A championship race played in German through the menus (clicked by the
// labels a player reads, labelled_route.h) and run in this process, its cars
// brought in by the finish-order hook: the fly-by is ended by the key its
// prompt names, and the two standings screens by the key theirs names, both
// found by their German names in the German message file.  Enter, which a
// player may try first, leaves the standings where they are.
#include <cstdio>
#include <string>
#include <vector>

#include "frame/vfs.h"
#include "labelled_route.h"
#include "menulayout/layout_builder.h"
#include "prompt_keys.h"
#include "race_run_util.h"

namespace {

// What a shot shows, told by the corners of the screen, where nothing is
// printed: one of the two standings' backgrounds, or something else.
enum Shown { SHOWS_OTHER, SHOWS_RESULTS, SHOWS_TOTALS };

struct PromptKeysRoute : RaceRunTest {
    std::string dir;
    std::vector<LabelledRoute::Rgb> results, totals;   // the backgrounds' corners

    static std::vector<std::pair<int, int>> Corners() {
        std::vector<std::pair<int, int>> points;
        for (int y : {2, 8, 470, 476})
            for (int x : {2, 8, 630, 636})
                points.push_back({x, y});
        return points;
    }
    // A background's corners as a shot of the 5-6-5 screen shows them.
    static std::vector<LabelledRoute::Rgb> PageCorners(const char* path) {
        std::vector<LabelledRoute::Rgb> colours;
        BmpImage page;
        EXPECT_TRUE(LoadBitmapFromVfs(path, &page)) << path;
        for (const auto& [x, y] : Corners()) {
            const uint32_t c = page.width ? BmpPixelRgb(page, x, y) : 0;
            const int r = (int)(c >> 16 & 255), g = (int)(c >> 8 & 255), b = (int)(c & 255);
            colours.push_back(LabelledRoute::Widen((uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3)));
        }
        return colours;
    }
    Shown ShotShows(const std::string& shot) const {
        const std::string tga = ReadHostFile(dir + "/" + shot);
        EXPECT_EQ(tga.size(), 18u + 640 * 480 * 3) << shot;
        if (tga.size() != 18u + 640 * 480 * 3)
            return SHOWS_OTHER;
        auto matches = [&](const std::vector<LabelledRoute::Rgb>& page) {
            const auto points = Corners();
            for (size_t i = 0; i < points.size(); i++)
                if (!LabelledRoute::Near(LabelledRoute::ShotPixel(tga, points[i].first, points[i].second), page[i], 8))
                    return false;
            return true;
        };
        return matches(results) ? SHOWS_RESULTS : matches(totals) ? SHOWS_TOTALS : SHOWS_OTHER;
    }
};

TEST_F(PromptKeysRoute, TheNamedKeyEndsTheFlyByAndEachStandingsScreenAndEnterDoesNot) {
    // Championship 12's first race is on track 12; the showrooms of the
    // classes 2 and 1 stand on tracks 10 and 60.
    dir = MakeTestGameFolder("promptkeys", false, {10, 12, 60, 69});
    {
        FILE* ini = fopen((dir + "/Config/vondel.ini").c_str(), "wb");
        ASSERT_TRUE(ini);
        fputs("[Main]\r\nlanguage=deutsch\r\n", ini);
        fclose(ini);
    }
    const std::vector<std::string> german = MessageFileLines(ReadHostFile(dir + "/MENUS/mensaje3.txt"));
    ASSERT_GT(german.size(), 561u);
    LabelledRoute route(dir);   // the English labels find the items, which stand alike in every language
    const std::vector<int> flyByKey = PromptKeys(german, german[23]);
    const std::vector<int> standingsKey = PromptKeys(german, german[24]);
    ASSERT_EQ(flyByKey.size(), 1u) << "\"" << german[23] << "\" names one key";
    ASSERT_EQ(standingsKey.size(), 1u) << "\"" << german[24] << "\" names one key";
    char flyBy[8], standings[8];
    snprintf(flyBy, sizeof flyBy, "0x%02X", flyByKey[0]);
    snprintf(standings, sizeof standings, "0x%02X", standingsKey[0]);

    route.NewProfileToSingleRace("PROMPT");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    route.ToChampionshipScreen();
    route.Click(22, "GRAND TOUR", 70);
    route.Expect(5);
    route.Click(5, "START RACE", 70);
    route.Key(flyBy);
    // Enter every 50 frames, each followed by a shot, for longer than the
    // race and its first standings screen take to come; then the key the
    // standings name, twice.
    enum { ENTER_PRESSES = 24 };
    for (int i = 0; i < ENTER_PRESSES; i++) {
        route.Key("RETURN", 20);
        route.Line(route.frame, "shot enter" + std::to_string(i) + ".tga");
        route.Wait(30);
    }
    route.Key(standings, 40);
    route.Line(route.frame, "shot totals.tga");
    route.Wait(10);
    route.Key(standings, 60);
    route.Line(route.frame, "shot menus.tga");
    route.Expect(5);   // the car choice of the next race

    OrderFinishes({{1, 2, 3, 0, 4, 5, 6, 7}});
    ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame + 1), 0) << "a screen check failed";
    EXPECT_EQ(TestFinishRacesRun, 1) << "the fly-by ended and the race ran";
    EXPECT_EQ(ChampionshipRace, 1) << "the first race was scored";

    ASSERT_TRUE(VfsScanArchives());   // the run's shutdown closed them
    results = PageCorners("Menus\\Results.bmp");
    totals = PageCorners("Menus\\FResults.bmp");
    std::string seen;   // what each shot after an Enter showed: - other, R the race's points
    for (int i = 0; i < ENTER_PRESSES; i++)
        seen += ShotShows("enter" + std::to_string(i) + ".tga") == SHOWS_RESULTS ? 'R' : '-';
    const size_t first = seen.find('R');
    ASSERT_NE(first, std::string::npos) << "the standings never came: " << seen;
    EXPECT_LE(first + 3, seen.size()) << "Enter was pressed on the standings three times at least: " << seen;
    EXPECT_EQ(seen.find('-', first), std::string::npos) << "Enter ended the race's points: " << seen;
    EXPECT_EQ(ShotShows("totals.tga"), SHOWS_TOTALS) << german[24] << ": the totals follow";
    EXPECT_EQ(ShotShows("menus.tga"), SHOWS_OTHER) << german[24] << ": the menus follow the totals";

    memset(MenuScreenTable, 0, sizeof MenuScreenTable);
    ASSERT_EQ(BuildMenuLayout(), 1190);
    route.CheckShots();
}

}  // namespace
