// Races one after another in one process, each loaded as the race start
// loads it: whatever the race before left (an arena's held engines, a
// penalty, lap clocks on the HUD, a crawl over rough ground, a record table
// never read), the next starts as a fresh run would.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "frame/utils.h"
#include "frontend/frontend_state.h"
#include "frontend/records.h"
#include "race/engine.h"
#include "race/laps.h"
#include "race/race_setup.h"
#include "race/race_state.h"
#include "race_track_util.h"
#include "sound/sound_state.h"

namespace {

using namespace race_track;

struct RaceAfterRace : TrackRaceTest {
    std::vector<std::string> dirs;   // the game folders of the races before the last
    void TearDown() override {
        AutopilotRun = 0;
        ChampionshipRunning = 0;
        SplitScreen = 0;
        for (const std::string& d : dirs)
            Remove(d);
        TrackRaceTest::TearDown();
    }
    void Race(int code, int cars, bool fresh, int split = 0) {
        if (!dir.empty())
            dirs.push_back(dir);
        dir = LoadTrack(code, cars, fresh, split);
    }
    void Ticks(int n) {
        for (int tick = 0; tick < n; tick++)
            FrameAndTick();
    }
    // A frame as the frame driver runs it, laps and finish too, and a tick.
    static void LapFrameAndTick() {
        LastFrameTicks = 1;
        UpdateRaceFrame();
        for (CurrentCar = 0; CurrentCar < CarCount; CurrentCar++)
            LapAndFinish();
        CurrentCar = 0;
        DrawRaceHudPanel(nullptr);
        GameTickCallback();
    }
};

// After an arena event, whose opponents hold the engine that never moves,
// the computer cars of a track with no row of its own (22) race off the
// grid.
TEST_F(RaceAfterRace, OpponentsOfATrackWithoutARowDriveAfterAnArenaEvent) {
    Race(51, 7, true);
    Ticks(120);
    ASSERT_EQ(motor[1], HELD_ENGINE_ROW) << "the arena's cars";
    Race(22, 8, false);
    float startX[MAX_CARS], startZ[MAX_CARS];
    for (int car = 0; car < 8; car++) {
        startX[car] = SimPosX[car];
        startZ[car] = SimPosZ[car];
    }
    Ticks(900);
    for (int car = 1; car < 8; car++)
        EXPECT_GT(std::hypot(SimPosX[car] - startX[car], SimPosZ[car] - startZ[car]), 1500.0f) << "car " << car;
}

// An arena event's knocked cone leaves its penalty on the display; the next
// race starts at 0, before any frame of its HUD has run.
TEST_F(RaceAfterRace, ThePenaltyShownStartsAtZero) {
    Race(50, 3, true);
    Ticks(120);   // the countdown's last stage
    Hold(SCAN_UP, true);
    for (int tick = 0; tick < 900 && PenaltyDisplay == 0; tick++)
        FrameAndTick();
    Hold(SCAN_UP, false);
    ASSERT_EQ(PenaltyDisplay, -5) << "the start straight's cone";
    Race(10, 4, false);
    EXPECT_EQ(PenaltyDisplay, 0);
}

// A lap and more driven by the computer driver fill the HUD's lap clocks;
// the next race's HUD shows none of them.
TEST_F(RaceAfterRace, TheHudShowsNoLapClockOfTheRaceBefore) {
    Race(10, 1, true);
    AutopilotRun = 1;
    for (int tick = 0; tick < 6000 && LapsDone[0] < 1; tick++)
        LapFrameAndTick();
    ASSERT_EQ(LapsDone[0], 1);
    for (int tick = 0; tick < 120; tick++)
        LapFrameAndTick();
    ASSERT_GT(LapClockTable[0][0].seconds, 0) << "the first lap's clock";
    ASSERT_EQ(LapClockTable[0][1].seconds, 2) << "the second lap's, running";
    AutopilotRun = 0;
    Race(10, 1, false);
    Ticks(1);
    for (int lap = 0; lap < HUD_LAP_ROWS; lap++) {
        const LapClock& c = LapClockTable[0][lap];
        EXPECT_EQ(c.minutes * 10000 + c.seconds * 100 + c.hundredths, 0) << "lap " << lap;
    }
}

// A crawl over rough ground runs the shared shake counter past the range
// that starts it over; the next race shakes on that ground again.
TEST_F(RaceAfterRace, RoughGroundShakesAgainInTheNextRaceAfterACrawl) {
    Race(10, 1, true);
    SurfaceFlags[0][SURFACE_ROCK] = 1;
    WheelsInAir[0] = 0;
    CarSpeed[0] = 5.0f;
    float force = 1.0f, steering = 0.0f;
    for (int call = 0; call < 60; call++)
        ApplySurfaceResponse(0, &force, &steering);
    Race(10, 1, false);
    SurfaceFlags[0][SURFACE_ROCK] = 1;
    WheelsInAir[0] = 0;
    CarSpeed[0] = 20.0f;
    BumpPhase[0] = 0.04f;
    SimPitch[0] = 0.0f;
    ApplySurfaceResponse(0, &force, &steering);
    EXPECT_NE(SimPitch[0], 0.0f) << "the body shakes";
}

// The computer driver chooses its cars' grip by skill, and rough ground
// swings a car's bump phase.  Player 2's car, driven by the computer in the
// race before, drives off the split screen's grid as in the first
// split-screen race: on the tyres' own grip and bump phase.
TEST_F(RaceAfterRace, PlayerTwoDrivesOffAsInAFreshRunAfterAComputerDroveItsCar) {
    // Player 2 holds W from GO for some seven seconds: car 1's speed, revs
    // and place, tick by tick.
    const auto driveOff = [this] {
        std::vector<float> trace;
        Hold(0x11, true);
        for (int tick = 0; tick < 400; tick++) {
            Ticks(1);
            trace.insert(trace.end(), {CarSpeed[1], EngineRevs[1], SimPosX[1], SimPosZ[1]});
        }
        Hold(0x11, false);
        return trace;
    };
    Race(10, 2, true, 1);
    const std::vector<float> first = driveOff();
    ASSERT_GT(std::hypot(first[first.size() - 2] - first[2], first.back() - first[3]), 15000.0f)
        << "player 2 drove off";
    ASSERT_NE(BumpPhase[1], 0.0f) << "and over rough ground";
    Race(10, 4, false);
    Ticks(300);
    ASSERT_LT(adhesion[1], 2.0f) << "the computer driver gave car 1 its grip";
    // The generator as the fresh run had it: the race draws the same toss
    // of the players' places.
    GameRandomSeed(1);
    Race(10, 2, false, 1);
    const std::vector<float> again = driveOff();
    for (size_t i = 0; i < first.size(); i += 4)
        ASSERT_EQ(std::vector<float>(again.begin() + (long)i, again.begin() + (long)i + 4),
                  std::vector<float>(first.begin() + (long)i, first.begin() + (long)i + 4))
            << "tick " << i / 4 << ": speed, revs, x, z";
}

// The JUMP events' records to beat are the records tables' distances: the
// built-in 59.00 on track 40, and a record set since on its track.
TEST_F(RaceAfterRace, TheJumpRecordToBeatIsTheRecordsTables) {
    LoadDefaultRecords();
    Race(40, 1, true);
    EXPECT_FLOAT_EQ(JumpRecordTable[0], 59.0f);
    EXPECT_FLOAT_EQ(JumpRecordTable[3], 112.5f);
    SetBestLapTime(40, {0, 61, 25});   // as a record jump stores it
    Race(40, 1, false);
    EXPECT_FLOAT_EQ(JumpRecordTable[0], 61.25f);
    LoadDefaultRecords();
}

// The championship grid and the split screen's toss are drawn afresh by
// every race start (each race loaded as the race start loads it, never
// seeded by hand); the race started again from its grid and shown as its
// own replay keep the draw, its opponents' coin flips too.
TEST_F(RaceAfterRace, EveryRaceDrawsItsGridAfreshAndItsRestartAndReplayKeepIt) {
    struct Draw {
        std::vector<int> ranks, profiles;
        bool operator==(const Draw& o) const { return ranks == o.ranks && profiles == o.profiles; }
    };
    const auto drawn = [] {
        Draw d;
        for (int car = 0; car < 8; car++) {
            d.ranks.push_back(rank_pos[car]);
            d.profiles.push_back(CpuLineProfile[car]);
        }
        return d;
    };
    // GRAND TOUR's first race, on track 12.
    ChampionshipRunning = 1;
    ChampionshipChoice = 12;
    ChampionshipRace = 0;
    std::set<std::vector<int>> grids;
    for (int race = 0; race < 5; race++) {
        Race(12, 8, race == 0);
        ASSERT_EQ(TrackCode, 12);
        const Draw raced = drawn();
        grids.insert(raced.ranks);
        StartRaceKeepingSounds();   // the fly-by ended: the race from its grid
        EXPECT_TRUE(drawn() == raced) << "race " << race;
        ReplayPlayback = 1;
        BeginRace();                // the race start of its replay
        ReplayPlayback = 0;
        EXPECT_TRUE(drawn() == raced) << "race " << race << "'s replay";
    }
    EXPECT_GE(grids.size(), 3u) << "five races, one grid";
    ChampionshipRunning = ChampionshipChoice = 0;

    // Split screen: the coin that may swap the players' places is tossed
    // afresh for every race too.
    std::set<int> firstPlayersPlaces;
    for (int race = 0; race < 8; race++) {
        Race(10, 8, false, 1);
        firstPlayersPlaces.insert(rank_pos[0]);
    }
    EXPECT_EQ(firstPlayersPlaces.size(), 2u) << "eight races, one toss";
}

}  // namespace
