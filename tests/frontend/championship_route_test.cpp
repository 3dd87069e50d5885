// The championship screen through the menus of a fresh folder, clicked by
// the labels a player reads (labelled_route.h) and run in this process,
// races ended by the finish-order hook.  Its buttons name the three
// championships: the second and the third are refused with their pop-ups
// until the one before is won, the first plays; after its first race the
// car choice of the second comes, and BACK from there to the championship
// screen starts the championship over.  A profile whose championship file
// holds the first one won opens the second, whose race names its own rivals
// over their cars.
#include <fstream>
#include <string>
#include <vector>

#include "frontend/menu_items.h"
#include "frontend/race_overlays.h"
#include "frontend/text_slots.h"
#include "labelled_route.h"
#include "menulayout/layout_builder.h"
#include "race_run_util.h"
#include "sound/music.h"

namespace {

enum { CAREER_STAGE_OFFSET = 0x6b, CAREER_RECORD_BYTES = 2384 };

struct ChampionshipRoute : RaceRunTest {
    // A championship button refused: the screen stays, its pop-up's OK
    // closes the message.
    static void Refused(LabelledRoute& route, const std::string& label) {
        route.Click(22, label, 40);
        route.Expect(22);
        route.Click(22, "OK", 40);
    }
    // Every label clicked stood where it was clicked (the layout as built).
    static void CheckShots(const LabelledRoute& route) {
        memset(MenuScreenTable, 0, sizeof MenuScreenTable);
        ASSERT_EQ(BuildMenuLayout(), 1190);
        route.CheckShots();
    }
};

TEST_F(ChampionshipRoute, TheLaterChampionshipsWaitForTheFirstAndBackStartsItOver) {
    // Championship 12: track 12 and then track 69; the showrooms of the
    // classes 2 and 1 stand on tracks 10 and 60.
    const std::string dir = MakeTestGameFolder("champroute", false, {10, 12, 60, 69});
    LabelledRoute route(dir);
    route.NewProfileToSingleRace("CHAMP");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    route.ToChampionshipScreen();
    Refused(route, "TWIN CUP");
    Refused(route, "IRON TROPHY");
    route.Click(22, "GRAND TOUR", 70);
    route.Expect(5);
    route.Click(5, "START RACE", 70);
    route.Key("SPACE");   // the fly-by
    // The hook brings the cars in; then each Space, tapped inside one frame,
    // ends a standings screen (the menus ignore the ones after them),
    // however long the race takes.
    for (int i = 0; i < 14; i++)
        route.Tap("SPACE", 100);
    route.Expect(5);   // the second race's car choice
    route.Click(5, "BACK", 70);
    route.Expect(22);
    route.Click(22, "GRAND TOUR", 70);
    route.Expect(5);
    route.Click(5, "START RACE", 70);
    route.Key("SPACE", 200);

    // The player wins the first race: 50 points, which BACK then drops.
    OrderFinishes({{0, 1, 2, 3, 4, 5, 6, 7}});
    memset(MenuSoundRequests, 0, sizeof MenuSoundRequests);
    ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame), 0) << "a screen check failed";
    EXPECT_EQ(MenuSoundRequests[MENU_SOUND_ERROR], 2) << "each refusal, and nothing else";
    EXPECT_EQ(ItemAt(22, 17).textSlot, 1024) << "the last refusal names the championship to win first";
    EXPECT_EQ(TestFinishRacesRun, 1);
    EXPECT_EQ(FrontEndActive, 0) << "a race runs";
    EXPECT_EQ(ChampionshipChoice, 12);
    EXPECT_EQ(ChampionshipRace, 0) << "the championship started over";
    EXPECT_EQ(TrackCode, ChampionshipTrackCode(12, 0));
    for (int entry = 0; entry < 8; entry++)
        EXPECT_EQ(ChampionshipTotals[entry], 0) << entry;
    EXPECT_EQ(CareerRecord.championshipStage, 0);
    CheckShots(route);
}

TEST_F(ChampionshipRoute, AChampionshipFileThatHoldsTheFirstWinOpensTheSecond) {
    // Championship 13 starts on track 22, in class 2 (showroom track 10).
    const std::string dir = MakeTestGameFolder("champstage", false, {10, 22});
    const std::string file = dir + "/USERS/STAGE/Camp.r-b";

    // A first run of the game makes the profile, and with it its
    // championship file, at stage 0.
    LabelledRoute first(dir);
    first.shotPrefix = "first";
    first.NewProfileToSingleRace("STAGE");
    first.Click(2, "BACK", 70);
    first.Expect(0);
    std::ofstream(dir + "/first.txt") << first.script;
    ASSERT_EQ(RunGameLogged(dir, "--headless --recording-device --debug --frames " + std::to_string(first.frame + 10) +
                                     " --script first.txt",
                            "first.log"),
              0)
        << ReadHostFile(dir + "/first.log");
    std::string record = ReadHostFile(file);
    ASSERT_EQ(record.size(), (size_t)CAREER_RECORD_BYTES);
    ASSERT_EQ(record[CAREER_STAGE_OFFSET], 0);
    // The file now holds the first championship won.
    record[CAREER_STAGE_OFFSET] = 1;
    std::ofstream(file, std::ios::binary) << record;

    // The second run logs the profile in (the single race's way), then the
    // championships: the third is still refused, the second plays.
    LabelledRoute route(dir);
    route.Click(0, "PLAY");
    route.Click(0, "SINGLE RACE", 70);
    route.Expect(18);
    route.Click(18, "OK");   // the profile listed and selected
    route.Expect(2);
    route.Click(2, "OK");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    route.ToChampionshipScreen();
    Refused(route, "IRON TROPHY");
    route.Click(22, "TWIN CUP", 70);
    route.Expect(5);
    route.Click(5, "START RACE", 70);
    route.Key("SPACE", 200);

    memset(MenuSoundRequests, 0, sizeof MenuSoundRequests);
    ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame), 0) << "a screen check failed";
    EXPECT_EQ(CareerRecord.championshipStage, 1);
    EXPECT_EQ(MenuSoundRequests[MENU_SOUND_ERROR], 1);
    EXPECT_EQ(ItemAt(22, 17).textSlot, 1024);
    EXPECT_EQ(FrontEndActive, 0) << "the race runs";
    EXPECT_EQ(ChampionshipChoice, 13);
    EXPECT_EQ(TrackCode, ChampionshipTrackCode(13, 0));
    // The tags over the cars name the TWIN CUP's rivals, the second name
    // set, as its standings do; the GRAND TOUR's are the first.
    for (int car = 1; car < 8; car++) {
        ASSERT_EQ(NameTagText(car), 1);
        const std::string tag = TextBufferB;
        GetText(477 + 8 + car);
        EXPECT_EQ(tag, TextBufferB) << "car " << car;
    }
    CheckShots(first);
    CheckShots(route);
}

}  // namespace
