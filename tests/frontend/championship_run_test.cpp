// Championship 12 played whole through the menus of a fresh folder, by the
// labels a player reads (labelled_route.h): PLAY, CHAMPIONSHIP, the first
// question's OK, GRAND TOUR, then its three races started from the car
// choice and ended by the finish-order hook, each race's two standings
// screens ended by Space.  The championship screen then shows its verdict;
// its OK closed, TWIN CUP opens only when the championship was won.
#include <string>
#include <vector>

#include "frontend/menu_items.h"
#include "frontend/popups.h"
#include "labelled_route.h"
#include "menulayout/layout_builder.h"
#include "race_run_util.h"

namespace {

enum { CAREER_STAGE_OFFSET = 0x6b, CAREER_RECORD_BYTES = 2384 };

// Championship 12 on a fresh folder, its three races ending in `orders`,
// played by the profile CHAMP made on the way, or by no one.
struct ChampionshipRun : RaceRunTest {
    std::string dir;

    std::vector<LabelledRoute> routes;

    void Play(const std::vector<std::vector<int>>& orders, bool profile) {
        dir = MakeTestGameFolder("champ", false, {10, 12, 22, 60, 69, 78});
        routes.emplace_back(dir);
        LabelledRoute& route = routes.back();
        if (profile) {
            route.NewProfileToSingleRace("CHAMP");
            route.Click(2, "BACK", 70);
            route.Expect(0);
        }
        route.ToChampionshipScreen();
        route.Click(22, "GRAND TOUR", 70);
        for (int race = 0; race < 3; race++) {
            route.Expect(5);
            route.Click(5, "START RACE", 70);
            route.Key("SPACE");   // the fly-by
            for (int i = 0; i < 14; i++)
                route.Tap("SPACE", 100);
        }
        route.Expect(22);
        route.Line(route.frame, "shot verdict.tga");
        route.Click(22, "OK", 40);
        // The second championship: its car choice when the first was won,
        // else its refusal.
        route.Click(22, "TWIN CUP", 10);
        OrderFinishes(orders);
        ASSERT_EQ(RunScriptedGame(dir, route.script, route.frame), 0) << "a screen check failed";
        EXPECT_EQ(TestFinishRacesRun, 3) << "three races ran";
        EXPECT_EQ(ChampionshipRace, 0) << "the championship is over";
    }
    // Every label clicked stood where it was clicked (the layout as built,
    // which puts back the texts the run gave the items).
    void TearDown() override {
        memset(MenuScreenTable, 0, sizeof MenuScreenTable);
        EXPECT_EQ(BuildMenuLayout(), 1190);
        for (const LabelledRoute& route : routes)
            route.CheckShots();
        RaceRunTest::TearDown();
    }
    static std::string Text(int slot) {
        GetText(slot);
        return TextBufferB;
    }
    std::string SavedStage() const {
        const std::string saved = ReadHostFile(dir + "/USERS/CHAMP/Camp.r-b");
        return saved.size() == CAREER_RECORD_BYTES ? std::to_string(saved[CAREER_STAGE_OFFSET]) : "no file";
    }
};

// Points 50 30 20 15 10 8 5 0 by place.  The first two races: the player
// 50 + 20, car 1 30 + 50, car 2 20 + 30.
TEST_F(ChampionshipRun, ATieForTheMostPointsWinsTheGrandTourAndOpensTheTwinCup) {
    // The third: the player 30 (100), car 2 50 (100), car 1 15 (95).
    Play({{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 0, 3, 4, 5, 6, 7}, {2, 0, 3, 1, 4, 5, 6, 7}}, true);
    EXPECT_EQ(CareerRecord.championshipStage, 1) << "won";
    EXPECT_EQ(VideoRequest, 1);
    EXPECT_EQ(ItemAt(22, 17).textSlot, PopupMessageSlot(22, 3, 0, 0)) << "the pop-up of stage 1, saved";
    EXPECT_EQ(SavedStage(), "1");
    EXPECT_EQ(MenuScreen, 5) << "TWIN CUP opens its car choice";
    EXPECT_EQ(ChampionshipChoice, 13);

    // The hook's laps were never driven: no record fell.
    const RecordTables after = RecordTables::Now();
    LoadDefaultRecords();
    EXPECT_TRUE(after == RecordTables::Now());
    EXPECT_EQ(ReadHostFile(dir + "/USERS/CHAMP/records.dat").find("CHAMP"), std::string::npos);
}

// One place lower in the last race: the player 20 (90) against car 2's 100.
TEST_F(ChampionshipRun, TenPointsShortLosesAndTheTwinCupStaysShut) {
    Play({{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 0, 3, 4, 5, 6, 7}, {2, 3, 0, 1, 4, 5, 6, 7}}, true);
    EXPECT_EQ(CareerRecord.championshipStage, 0);
    EXPECT_EQ(VideoRequest, 0);
    EXPECT_EQ(SavedStage(), "0") << "the file the profile was made with, untouched";
    EXPECT_EQ(MenuScreen, 22);
    EXPECT_EQ(ItemAt(22, 17).textSlot, 1023) << "TWIN CUP refused, after the verdict 1804";
}

// With no profile logged in there is no file: the win's pop-up says so, and
// the stage won lives in memory, where TWIN CUP finds it.
TEST_F(ChampionshipRun, AWinWithNoProfileIsToldUnsavedAndOpensTheTwinCupAllTheSame) {
    Play({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}}, false);
    EXPECT_EQ(CareerRecord.championshipStage, 1);
    ASSERT_EQ(ItemAt(22, 17).textSlot, SLOT_CHAMPIONSHIP_WON_NOTE);
    EXPECT_EQ(Text(SLOT_CHAMPIONSHIP_WON_NOTE),
              Text(PopupMessageSlot(22, 3, 0, 0)) + "\n" + Text(SLOT_CHAMPIONSHIP_NO_PROFILE));
    EXPECT_EQ(SavedStage(), "no file");
    EXPECT_EQ(MenuScreen, 5);
    EXPECT_EQ(ChampionshipChoice, 13);
}

}  // namespace
