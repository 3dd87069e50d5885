// One run of the game through the menus of a fresh folder, clicked by the
// labels a player reads (labelled_route.h), with car 0 on the computer
// driver: GRAND TOUR won, an arena event, TWIN CUP's first race (a track
// without an opponents' row) straight after it, GRAND TOUR's first race
// again, a demo, and a career race.  Each race starts as it would in a
// fresh run: the arena with its full time, the opponents driving, every
// championship race on a grid drawn afresh, no lap clock of the race before
// on the HUD, and the career's win paid after the demo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/vfs.h"
#include "race/car_log.h"
#include "frontend/profiles.h"
#include "labelled_route.h"
#include "race_run_util.h"

namespace {

// The carlog's lines of one race: its "go" line and its cars at each tick.
struct RaceLog {
    int goTick = -1, track = 0, cars = 0, secondsLeft = 0;
    std::map<int, std::vector<std::vector<std::string>>> ticks;   // tick -> car lines (fields after "car")
};

std::vector<RaceLog> ReadRaces(const std::string& path) {
    std::vector<RaceLog> races;
    std::istringstream log(ReadHostFile(path));
    for (std::string line; std::getline(log, line);) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "go") {
            RaceLog race;
            in >> race.goTick >> race.track >> race.cars >> race.secondsLeft;
            races.push_back(race);
        } else if (kind == "car" && !races.empty()) {
            std::vector<std::string> f;
            for (std::string w; in >> w;)
                f.push_back(w);
            if (f.size() >= 16)
                races.back().ticks[std::stoi(f[0])].push_back(f);
        }
    }
    return races;
}

// Car `car`'s field `field` at `tick` (car line fields: TICK CAR X Y Z
// HEADING VX VZ SPEED PITCH ROLL REVS GEAR LAPS RANK DISTANCE).
double Field(const RaceLog& race, int tick, int car, int field) {
    const auto at = race.ticks.find(tick);
    if (at == race.ticks.end())
        return NAN;
    for (const std::vector<std::string>& f : at->second) {
        if (std::stoi(f[1]) == car)
            return std::strtod(f[field].c_str(), nullptr);
    }
    return NAN;
}

std::vector<int> RanksAt(const RaceLog& race, int tick) {
    std::vector<int> ranks;
    for (int car = 0; car < race.cars; car++)
        ranks.push_back((int)Field(race, tick, car, 14));
    return ranks;
}

// A race left through its pause menu: Escape opens it, Up wraps to QUIT,
// Return chooses it.
void LeaveRace(LabelledRoute& route) {
    route.Key("ESCAPE", 30);
    route.Key("UP", 20);
    route.Key("RETURN", 150);
}

struct FreshRacesRoute : RaceRunTest {
    void TearDown() override {
        CommandLine = {};
        AutopilotRun = 0;
        memset(MenuScreenTable, 0, sizeof MenuScreenTable);
        RaceRunTest::TearDown();
    }
    // The route's script run in this process to its last frame, the car
    // log written to `carlog` as the program's main opens it; a failed
    // screen check fails the test.
    // With a `quickTrack` the run is an --autorace --track one.
    static void Run(const std::string& dir, const LabelledRoute& route, const std::string& carlog, bool autopilot,
                    int quickTrack = 0) {
        const std::string script = dir + "/route.txt";
        std::ofstream(script) << route.script;
        CommandLineOptions options = {};
        options.frames = route.frame + 10;
        options.autopilot = autopilot;
        options.autorace = quickTrack != 0;
        options.track = quickTrack;
        options.script = script.c_str();
        options.carlog = carlog.c_str();
        ASSERT_TRUE(OpenCarLog(carlog.c_str()));
        const int status = RunHeadlessGameWith(options);
        CloseCarLog();
        ASSERT_EQ(status, 0);
        ASSERT_EQ(ScriptExitStatus, 0) << "a screen check failed";
    }
};

TEST_F(FreshRacesRoute, EveryRaceOfOneRunStartsAsAFreshRunWould) {
    const std::string dir = MakeTestGameFolder("fresh_races", false, {10, 12, 20, 22, 52, 69, 78});
    LabelledRoute route(dir);
    route.NewProfileToSingleRace("FRESH");
    route.Click(2, "BACK", 70);
    route.Expect(0);
    // GRAND TOUR won: its races on tracks 12, 69 and 78 each end with every
    // car in at once, car 0 first (hook rows 0 to 2); each race's
    // standings, then the verdict's OK and BACK.
    route.ToChampionshipScreen();
    route.Click(22, "GRAND TOUR", 70);
    for (int race = 0; race < 3; race++) {
        route.StartRaceFromCarChoice();
        for (int i = 0; i < 14; i++)
            route.Tap("SPACE", 100);
    }
    route.Expect(22);
    route.Click(22, "OK", 40);
    route.Click(22, "BACK", 70);
    route.Expect(0);
    // The single race's ARENA group: its first cup races arena 52, which
    // car 0 ends at once (hook row 3), its opponents on the engine that
    // never moves.  The race is over within 1000 frames and shown again as
    // its replay, which is left from its pause menu.
    route.ToSingleRaceLoggedIn();
    route.Click(2, "ARENA");
    route.Click(2, "ROOKIE CUP", 70);
    route.StartRaceFromCarChoice();
    route.Wait(1300);
    LeaveRace(route);
    route.Expect(2);
    route.ClickIfShown(2, "OK", 50);   // the result's pop-up
    route.Click(2, "BACK", 70);
    route.Expect(0);
    // Straight after the arena, TWIN CUP (open now) on track 22, which has
    // no opponents' row: raced (row 4) by car 0's computer driver for a lap
    // and more, then left; GRAND TOUR again, its race 1 raced (row 5) a
    // moment past its start, then left.
    route.Click(0, "PLAY");
    route.ClickBeside(0, "CHAMPIONSHIP", "CAREER", 70);
    route.Expect(22);   // its question greets the screen's first visit only
    route.Click(22, "TWIN CUP", 70);
    route.StartRaceFromCarChoice();
    route.Wait(3000);
    LeaveRace(route);
    route.Expect(22);
    route.Click(22, "GRAND TOUR", 70);
    route.StartRaceFromCarChoice();
    route.Wait(400);
    LeaveRace(route);
    route.Expect(22);
    route.Click(22, "BACK", 70);
    route.Expect(0);
    // The single race's SPEED demo, watched a few seconds and left.
    route.ToSingleRaceLoggedIn();
    route.Click(2, "SPEED", 300);
    LeaveRace(route);
    route.Expect(2);
    route.Click(2, "BACK", 70);
    route.Expect(0);
    // The career: SILVER CUP's race 1 on track 20, won (row 6), its replay
    // left, and its award taken.
    route.RaceSilverCup1FromMainMenu();
    route.Wait(1300);
    LeaveRace(route);
    route.Expect(3);
    route.ClickIfShown(3, "OK", 50);

    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    OrderFinishes({all, all, all, {0}, {}, {}, {0, 1, 2, 3}});
    const std::string carlog = dir + "/cars.log";
    Run(dir, route, carlog, true);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(TestFinishRacesRun, 7);
    ASSERT_EQ(CareerRecord.championshipStage, 1) << "GRAND TOUR won";

    // The races in the order run, the demo among them, the single and the
    // career race each followed by its replay.
    const std::vector<RaceLog> races = ReadRaces(carlog);
    std::vector<int> tracks;
    for (const RaceLog& race : races)
        tracks.push_back(race.track);
    ASSERT_EQ(tracks, (std::vector<int>{12, 69, 78, 52, 52, 22, 12, 10, 20, 20}));
    const RaceLog &first = races[0], &arena = races[3], &noRow = races[5], &again = races[6];

    // The arena starts with its full 3:15.
    EXPECT_EQ(arena.secondsLeft, 195);

    // Track 22 has no opponents' row: after the arena, whose cars hold the
    // engine that never moves, its cars drive off the grid all the same,
    // and car 0 laps it.
    const int later = noRow.goTick + 600;
    for (int car = 1; car < noRow.cars; car++) {
        const double moved = std::hypot(Field(noRow, later, car, 2) - Field(noRow, noRow.goTick, car, 2),
                                        Field(noRow, later, car, 4) - Field(noRow, noRow.goTick, car, 4));
        EXPECT_GT(moved, 1500.0) << "car " << car;
    }
    double laps = 0;
    for (const auto& tick : noRow.ticks)
        laps = std::fmax(laps, Field(noRow, tick.first, 0, 13));
    ASSERT_GE(laps, 1.0) << "a lap of 22 driven, whose clock the next races' HUD must not show";

    // Track 12 twice: two grids.
    EXPECT_NE(RanksAt(first, first.goTick), RanksAt(again, again.goTick)) << "the same grid twice";

    // The career race's HUD shows no lap of track 22, and its win is paid:
    // 400 to start, the fee of 200, the prize of 500.
    for (int lap = 1; lap < HUD_LAP_ROWS; lap++) {
        const LapClock& c = LapClockTable[0][lap];
        EXPECT_EQ(c.minutes * 10000 + c.seconds * 100 + c.hundredths, 0) << "lap " << lap;
    }
    EXPECT_EQ(TargetMoney, 700);
    EXPECT_EQ(CareerRecord.cups[2].won[0], 1);
    // Every label clicked stood where it was clicked, in the layout as
    // built (the run changed this process's).
    ASSERT_EQ(VfsScanArchives(), 1);
    LabelledRoute layout(dir);
    layout.clicks = route.clicks;
    layout.CheckShots();
}

// --autorace --track 52 races its quick race on arena 52; left by its
// pause menu's QUIT, the main menu's single race then races the track its
// menus chose (CROSS, ROOKIE CUP: 62), not the switch's.
TEST_F(FreshRacesRoute, TheSwitchesTrackIsTheQuickRacesAlone) {
    const std::string dir = MakeTestGameFolder("quick_track", false, {10, 52, 62});
    LabelledRoute route(dir);
    route.frame = 2;
    route.Key("SPACE", 300);   // the quick race's fly-by
    LeaveRace(route);
    route.Expect(0);
    route.NewProfileToSingleRace("QUICK");
    route.RaceTrack62FromSingleRace();
    route.Wait(300);

    const std::string carlog = dir + "/cars.log";
    Run(dir, route, carlog, false, 52);
    if (HasFatalFailure())
        return;
    std::vector<int> tracks;
    for (const RaceLog& race : ReadRaces(carlog))
        tracks.push_back(race.track);
    EXPECT_EQ(tracks, (std::vector<int>{52, 62}));
}

// A replay watched from the replays screen, left early; EXIT to the main
// menu; then the hidden event, started by its special name on the profile
// screen with no car choice on the way: it races track 67, not the replay
// that played before it.
TEST_F(FreshRacesRoute, TheMainMenuLeavesNoReplayToTheRaceAfterIt) {
    const std::string dir = MakeTestGameFolder("hidden_after_replay", false, {10, 67, 70});
    LabelledRoute route(dir);
    route.Click(0, "REPLAYS", 90);
    route.Expect(15);
    route.ClickRow(15, 640, 40);   // Buggy.rb, on track 70
    route.Click(15, "WATCH", 300);
    LeaveRace(route);
    route.Expect(15);
    route.Click(15, "EXIT", 80);
    route.Expect(0);
    route.Click(0, "PLAY");
    route.Click(0, "SINGLE RACE", 70);
    route.Expect(18);
    route.Click(18, "NEW");
    route.Type(SpecialProfileNames[0]);
    route.Key("RETURN", 100);
    route.Key("SPACE", 400);   // the fly-by

    const std::string carlog = dir + "/cars.log";
    Run(dir, route, carlog, false);
    if (HasFatalFailure())
        return;
    std::vector<int> tracks;
    // Track code x 10 + cars: the replay's four cars on 70, then the hidden
    // event's one on 67.
    for (const RaceLog& race : ReadRaces(carlog))
        tracks.push_back(race.track * 10 + race.cars);
    EXPECT_EQ(tracks, (std::vector<int>{704, 671}));
}

}  // namespace
