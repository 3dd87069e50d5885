// The race rules on crafted tracks: the race order along a guide line, the
// computer driver's choices, laps through the checkpoint zones, finishing,
// points and records, the wrong-way warning and the camera controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/test_game.h"
#include "frame/frame_state.h"
#include "frame/fileio.h"
#include "frontend/frontend_state.h"
#include "frontend/records.h"
#include "frontend/text_slots.h"
#include "net/net_state.h"
#include "platform/plat_file.h"
#include "platform/plat_surface.h"
#include "platform/plat_system.h"
#include "race/cameras.h"
#include "race/cpu_driver.h"
#include "race/laps.h"
#include "race/race_order.h"
#include "race/race_state.h"
#include "race/replay.h"
#include "race/wrong_way.h"
#include "render/render_state.h"
#include "render/surface_test_util.h"
#include "render/surfaces2d.h"
#include "render/text_printer.h"
#include "track/track_state.h"

namespace {

// The tables a test crafts, kept and put back whole.
struct KeptTables {
    // The guide, driving and camera lines as they stood before the test; SetUp copies them here
    // before zeroing the live table, so a test can craft points freely.
    CpuLinePoint lines[CPU_LINES][CPU_LINE_RECORDS];
    int counts[CPU_LINES];
    // ZoneTable is kept by plain struct assignment, unlike the arrays around it, which are copied
    // with memcpy.
    ZoneFile zones;
    // The lap and race record tables are kept but not zeroed, so tests start from the records
    // already loaded; the Records fixture overwrites only the entries it checks.
    RecordTime lap[RECORD_TRACK_CODES], race[RECORD_TRACK_CODES];
    char lapNames[RECORD_TRACK_CODES][RECORD_NAME_BYTES], raceNames[RECORD_TRACK_CODES][RECORD_NAME_BYTES];
    // The settings image is kept because a new lap record is also copied into
    // SettingsImage.bestLapTime, and that copy must not leak into later tests.
    SettingsRecord settings;
};

// Each test runs between SetUp, which saves the shared tables, clears the line and zone tables and
// calls Fresh, and TearDown, which copies everything back and calls Fresh again. State lives in
// game globals, so these two are what keep one test's crafting out of the next.
struct RaceRules : ::testing::Test {
    // Held on the heap, one copy per fixture object; TearDown copies it back before the object is
    // destroyed.
    std::unique_ptr<KeptTables> kept = std::make_unique<KeptTables>();
    // Empty unless a derived fixture makes a folder; TearDown deletes it only when set.
    std::string folder;

    void SetUp() override {
        // The copies must come before the memsets below, or TearDown would restore zeros instead
        // of the game's tables.
        memcpy(kept->lines, CpuLineTable, sizeof CpuLineTable);
        memcpy(kept->counts, CpuLinePointCounts, sizeof kept->counts);
        kept->zones = ZoneTable;
        memcpy(kept->lap, BestLapTimes, sizeof BestLapTimes);
        memcpy(kept->race, BestRaceTimes, sizeof BestRaceTimes);
        memcpy(kept->lapNames, LapRecordNames, sizeof LapRecordNames);
        memcpy(kept->raceNames, RaceRecordNames, sizeof RaceRecordNames);
        kept->settings = SettingsImage;
        // With no line points and no zones left, only what a test crafts can influence ranking,
        // driving or lap counting.
        memset(CpuLineTable, 0, sizeof CpuLineTable);
        memset(CpuLinePointCounts, 0, sizeof CpuLinePointCounts);
        memset(&ZoneTable, 0, sizeof ZoneTable);
        Fresh();
    }

    void TearDown() override {
        memcpy(CpuLineTable, kept->lines, sizeof CpuLineTable);
        memcpy(CpuLinePointCounts, kept->counts, sizeof kept->counts);
        ZoneTable = kept->zones;
        memcpy(BestLapTimes, kept->lap, sizeof BestLapTimes);
        memcpy(BestRaceTimes, kept->race, sizeof BestRaceTimes);
        memcpy(LapRecordNames, kept->lapNames, sizeof LapRecordNames);
        memcpy(RaceRecordNames, kept->raceNames, sizeof RaceRecordNames);
        SettingsImage = kept->settings;
        // A second Fresh leaves the globals at the same baseline for whatever runs after the
        // suite.
        Fresh();
        // The path is wrapped in single quotes for the shell; an empty folder means nothing was
        // created and nothing is removed.
        if (!folder.empty())
            (void)system(("rm -rf '" + folder + "'").c_str());
    }

    // Baseline for every test: group 1, variant 0, track code 10, four cars, three laps, one local
    // player, no network or replay, engines released. Each car starts in the place of its own
    // index, at the origin, aiming at node 1.
    static void Fresh() {
        TrackGroup = 1;
        TrackVariant = 0;
        TrackCode = 10;
        CarCount = 4;
        LapsToRun = 3;
        SplitScreen = 0;
        NetSessionOpen = 0;
        NetIsHost = 0;
        NetworkGame = 0;
        ReplayPlaying = 0;
        ReplayPlayback = 0;
        RaceOver = 0;
        RacePaused = 0;
        RecordsChanged = 0;
        PresentationRun = 0;
        FinishSequence = 0;
        // -1 stands for no finisher seen yet; the split-screen test expects the first human
        // finisher's index here.
        FinishSequenceCar = -1;
        FinishCount = 0;
        FrozenPlaces = 0;
        RankingFrozen = 0;
        AutopilotRun = 0;
        // Released engines are what allow a computer car to count as stuck; the stuck test clears
        // this flag to show that no recovery starts.
        EnginesReleased = 1;
        LocalCar = 0;
        CurrentCar = 0;
        CareerRace = 0;
        TimeLeft.minutes = 0;
        TimeLeft.seconds = 0;
        memset(CurrentPlayerName, 0, sizeof CurrentPlayerName);
        for (int car = 0; car < MAX_CARS; car++) {
            // rank_coche maps a place to a car and rank_pos maps a car to its place; the two are
            // kept inverse, which the one-place-a-frame test checks after sorting.
            rank_coche[car] = rank_pos[car] = car;
            PathNodeIndex[car] = 0;
            PathNodeBase[car] = RaceDistance[car] = 0.0f;
            LapsDone[car] = LapLineState[car] = LapCheckpoint[car] = FinishedFlags[car] = 0;
            RacePoints[car] = ChampionshipTotals[car] = 0;
            PlayerStandingsRow[car] = 0;
            cocheX[car] = cocheZ[car] = SimPosX[car] = SimPosZ[car] = 0.0f;
            SimHeading[car] = 0.0f;
            CarSpeed[car] = 0.0f;
            // Node 1 is the first target; the stuck and target tests rely on this start.
            CpuTargetNode[car] = 1;
            CpuStuckTicks[car] = CpuRecovering[car] = 0;
            CpuLineProfile[car] = CpuSkill[car] = 0;
            CpuSteerTolerance[car] = 0.25f;
            HornFlags[car] = 0;
            CarInputBits[car] = 0;
            CarBodies[car] = {};
            for (LapTime& lap : LapTimeTable[car])
                lap = {};
        }
        // The race's best lap is cleared so a record check sees only laps driven in the test.
        RaceBestLap = {};
        for (TimedMessage& message : TimedMessages)
            message = {};
        ViewedCar[0] = 0;
        ViewMode[0] = ViewMode[1] = 0;
        LastReplayCamera = -1;
        ReplayCameraMode = 0;
        ReplayTickCounter = 0;
        ResetWrongWay();
        // A replay camera of the test gives back the view's focal scale.
        ResetTvCameras();
    }
};

// A guide line up the z axis: n points 1,000 apart from (1000, 1000).
void StraightGuideLine(int n) {
    // Point i sits at z = 1000 + 1000 i, length 1,000, pointing +z, so a car at z 1,500 lies 500
    // along from point 0.
    for (int i = 0; i < n; i++) {
        CpuLinePoint& p = CpuLineTable[CPU_LINE_GUIDE][i];
        p.x = 1000.0f;
        p.z = 1000.0f + 1000.0f * (float)i;
        p.length = 1000.0f;
        p.dirX = 0.0f;
        p.dirZ = 1.0f;
    }
    // Only the guide line's count is set; the other lines keep the zero counts SetUp gave them.
    CpuLinePointCounts[CPU_LINE_GUIDE] = n;
}

// The cars in race order, first first.
void SetRanks(std::initializer_list<int> order) {
    // Places are filled from 0 in list order; cars left out keep their old entries, so callers
    // list all four.
    int rank = 0;
    for (int car : order) {
        rank_coche[rank] = car;
        rank_pos[car] = rank++;
    }
}

// Writes both the cocheX/Z and SimPosX/Z copies of the position, so whichever pair the code under
// test reads, it sees the same place.
void PlaceCar(int car, float x, float z) {
    cocheX[car] = SimPosX[car] = x;
    cocheZ[car] = SimPosZ[car] = z;
}

// ---------------------------------------------------------------------------
// Race order.

TEST_F(RaceRules, OrderFollowsProgressAlongTheGuideLine) {
    // Both cars at z 1,500: point 0 is at z 1,000, so each is 500 along segment 0 with node index
    // 0.
    StraightGuideLine(20);
    CarCount = 2;
    PlaceCar(0, 1000.0f, 1500.0f);
    PlaceCar(1, 1000.0f, 1500.0f);
    UpdateRacePositions();
    EXPECT_EQ(PathNodeIndex[0], 0);
    EXPECT_FLOAT_EQ(RaceDistance[0], 500.0f);

    // Car 1 crosses five points in one frame and overtakes car 0.
    PlaceCar(1, 1000.0f, 6700.0f);
    // At z 6,700 the car is past point 5 (z 6,000): base 5 x 1,000 plus 700 along gives 5,700,
    // reached in a single call, so the walk advances several points in one frame.
    UpdateRacePositions();
    EXPECT_EQ(PathNodeIndex[1], 5);
    EXPECT_FLOAT_EQ(RaceDistance[1], 5700.0f);
    // 5,700 beats car 0's 500, so car 1 takes place 0 and car 0 drops to place 1.
    EXPECT_EQ(rank_coche[0], 1);
    EXPECT_EQ(rank_pos[1], 0);
    EXPECT_EQ(rank_pos[0], 1);
    // RaceCarCount follows CarCount here, with both cars ranked.
    EXPECT_EQ(RaceCarCount, 2);

}

TEST_F(RaceRules, ACarReversingPastPointZeroGoesToTheLastPoint) {
    // A square loop of four 4,000 sides.
    const float xs[4] = {1000, 5000, 5000, 1000}, zs[4] = {1000, 1000, 5000, 5000};
    // Each side's direction is its difference vector divided by the side length of 4,000, giving
    // unit vectors along +x, +z, -x and -z.
    for (int i = 0; i < 4; i++) {
        CpuLinePoint& p = CpuLineTable[CPU_LINE_GUIDE][i];
        p.x = xs[i];
        p.z = zs[i];
        p.length = 4000.0f;
        p.dirX = (xs[(i + 1) % 4] - xs[i]) / 4000.0f;
        p.dirZ = (zs[(i + 1) % 4] - zs[i]) / 4000.0f;
    }
    CpuLinePointCounts[CPU_LINE_GUIDE] = 4;
    CarCount = 1;
    // On side 0, from (1000, 1000) toward (5000, 1000), 1,000 along.
    PlaceCar(0, 2000.0f, 1000.0f);
    UpdateRacePositions();
    EXPECT_FLOAT_EQ(RaceDistance[0], 1000.0f);
    // Just behind point 0 on the closing side, which runs from (1000, 5000) down -z to (1000,
    // 1000).
    PlaceCar(0, 900.0f, 1500.0f);
    UpdateRacePositions();
    // The walk steps back from point 0 to point 3 with base -4,000; 3,500 along that side from z
    // 5,000 to z 1,500 gives -4,000 + 3,500 = -500.
    EXPECT_EQ(PathNodeIndex[0], 3);
    EXPECT_FLOAT_EQ(PathNodeBase[0], -4000.0f);
    EXPECT_FLOAT_EQ(RaceDistance[0], -500.0f);
}

TEST_F(RaceRules, ACarGainsOnePlaceAFrameAndEqualDistancesKeepTheirOrder) {
    // Cars 0 to 2 stand 100 along, car 3 stands 29,000 along, so only car 3 should move up.
    StraightGuideLine(50);
    PlaceCar(0, 1000.0f, 1100.0f);
    PlaceCar(1, 1000.0f, 1100.0f);
    PlaceCar(2, 1000.0f, 1100.0f);
    PlaceCar(3, 1000.0f, 30000.0f);
    // One sort pass lifts car 3 from place 3 to place 2 only; the three tied cars keep their start
    // order 0, 1, 2.
    UpdateRacePositions();
    EXPECT_EQ(rank_pos[3], 2) << "one place a frame";
    EXPECT_EQ(rank_pos[0], 0);
    EXPECT_EQ(rank_pos[1], 1);
    // Two more passes take car 3 from place 2 to 1 and then to 0.
    UpdateRacePositions();
    UpdateRacePositions();
    EXPECT_EQ(rank_pos[3], 0);
    // Checks that the place-to-car and car-to-place arrays stay inverse after the moves.
    for (int car = 0; car < 4; car++)
        EXPECT_EQ(rank_coche[rank_pos[car]], car);
}

TEST_F(RaceRules, FrozenPlacesRankingFrozenAndArenaEventsSortNothing) {
    StraightGuideLine(50);
    PlaceCar(3, 1000.0f, 30000.0f);
    // Car 3 is far in front, but with three places frozen the sort must not move it.
    FrozenPlaces = 3;   // all but one car finished
    UpdateRacePositions();
    EXPECT_EQ(rank_pos[3], 3);
    FrozenPlaces = 0;
    RankingFrozen = 1;
    // RankingFrozen alone blocks the sort just as FrozenPlaces does.
    UpdateRacePositions();
    EXPECT_EQ(rank_pos[3], 3);
    RankingFrozen = 0;
    // Group 5 variant 2 is an arena event: the expectations below show only car 0 ranked and the
    // other cars left unwalked.
    TrackGroup = 5;
    TrackVariant = 2;
    // Taken before the move, so the last check shows the walk never ran for car 3.
    const int node = PathNodeIndex[3];
    PlaceCar(3, 1000.0f, 40000.0f);
    UpdateRacePositions();
    EXPECT_EQ(RaceCarCount, 1) << "only car 0 is ranked";
    EXPECT_EQ(rank_pos[3], 3);
    EXPECT_EQ(PathNodeIndex[3], node) << "car 3 is not walked";
}

TEST_F(RaceRules, CraftedGuideLinesNeitherLoopNorReadPastTheirPoints) {
    // One point: no walk, the start order stands.
    StraightGuideLine(1);
    // 90,000 far down the line, yet with a single point there is no segment to walk.
    PlaceCar(1, 1000.0f, 90000.0f);
    UpdateRacePositions();
    EXPECT_EQ(rank_pos[1], 1);
    EXPECT_EQ(PathNodeIndex[1], 0);
    // Zero lengths with directions that always point on: the walk stops
    // after one lap of points.
    StraightGuideLine(10);
    for (int i = 0; i < 10; i++)
        CpuLineTable[CPU_LINE_GUIDE][i].length = 0.0f;
    PathNodeIndex[1] = 500;   // past the line: starts from point 0
    UpdateRacePositions();
    EXPECT_GE(PathNodeIndex[1], 0);
    EXPECT_LT(PathNodeIndex[1], 10);
    // A non-finite distance would break every later comparison in the sort.
    EXPECT_TRUE(std::isfinite(RaceDistance[1]));
}

TEST_F(RaceRules, ResetRaceProgressAndTheFinishZone) {
    StraightGuideLine(60);
    PathNodeIndex[0] = 7;
    PathNodeIndex[1] = 4;
    PathNodeIndex[2] = 9;
    PathNodeIndex[3] = 12;
    // Car 2 is given a non-zero base and distance so the reset is seen clearing values it did not
    // set itself.
    PathNodeBase[2] = 5000.0f;
    RaceDistance[2] = 5300.0f;
    FrozenPlaces = 2;
    ResetRaceProgress();
    for (int car = 0; car < 4; car++) {
        // Whatever index a car had before, the reset puts every car at path node 4 with zero
        // distance and base.
        EXPECT_EQ(PathNodeIndex[car], 4);
        EXPECT_EQ(RaceDistance[car], 0.0f);
        EXPECT_EQ(PathNodeBase[car], 0.0f);
    }
    EXPECT_EQ(FrozenPlaces, 0);

    // The finish zone is checked on path node 52, a point 1,000 off in both x and z from (25803,
    // 68000).
    FinishZoneReached = 0;
    PathNodeIndex[0] = 52;
    PlaceCar(0, 25803.0f + 1000.0f, 68000.0f + 1000.0f);   // 1,414 away
    CheckFinishZone();
    EXPECT_EQ(FinishZoneReached, 1);
    // Reaching the finish zone also ends the race.
    EXPECT_EQ(RaceOver, 1);
    FinishZoneReached = 0;
    RaceOver = 0;
    PathNodeIndex[0] = 54;
    CheckFinishZone();
    EXPECT_EQ(FinishZoneReached, 0) << "only at path points 50 to 53";
}

// ---------------------------------------------------------------------------
// Computer driver.

// Three driving lines up the z axis, the target far ahead.
void DrivingLines(int n) {
    // Line k runs at x = 1000 + 1000 k with a point every 5,000 up z; only x and z are set, and
    // lengths and directions stay zero from SetUp.
    for (int line = 0; line < 3; line++) {
        for (int i = 0; i < n; i++) {
            CpuLinePoint& p = CpuLineTable[line][i];
            p.x = 1000.0f + 1000.0f * (float)line;
            p.z = 1000.0f + 5000.0f * (float)i;
        }
        CpuLinePointCounts[line] = n;
    }
}

TEST_F(RaceRules, TheDriversStandingAgainstCarZeroChoosesItsLineAndGrip) {
    DrivingLines(10);
    // Profile 3 and skill 2 pick the grip values checked below.
    CpuLineProfile[1] = 3;
    CpuSkill[1] = 2;
    PlaceCar(1, 1000.0f, 1000.0f);
    RaceDistance[0] = 0.0f;
    // The grip depends on car 1's distance minus car 0's: 20,000 ahead gives the least grip, 1.45.
    RaceDistance[1] = 20000.0f;   // far in front of car 0
    DriveCpuCar(1);
    EXPECT_FLOAT_EQ(adhesion[1], 1.45f);
    // 5,000 ahead falls under the 10,000 band and gives 1.57.
    RaceDistance[1] = 5000.0f;    // in front by less than 10,000
    DriveCpuCar(1);
    EXPECT_FLOAT_EQ(adhesion[1], 1.57f);
    // Any distance behind car 0, even by 1, gives the most grip, 1.75.
    RaceDistance[1] = -1.0f;      // behind car 0
    DriveCpuCar(1);
    EXPECT_FLOAT_EQ(adhesion[1], 1.75f);
    // Profile 3 drives line 1 behind: the target is a point of line 1.
    CarSpeed[1] = 100.0f;
    PlaceCar(1, 2000.0f, 6000.0f);
    CpuTargetNode[1] = 1;
    PathNodeIndex[1] = 1;
    DriveCpuCar(1);
    EXPECT_EQ(CarInputBits[1] & (INPUT_LEFT | INPUT_RIGHT), 0) << "line 1's points lie straight ahead";
    RaceDistance[1] = 20000.0f;   // line 0 lies 1,000 aside: it steers
    DriveCpuCar(1);
    EXPECT_NE(CarInputBits[1] & (INPUT_LEFT | INPUT_RIGHT), 0);
}

TEST_F(RaceRules, AHeadingErrorOfPointZeroSevenSteersASmallerOneDoesNot) {
    DrivingLines(10);
    PlaceCar(1, 1000.0f, 1000.0f);
    // With heading 0 facing +z toward this target, the heading error equals SimHeading itself.
    CpuTargetNode[1] = 1;   // 5,000 straight up +z
    CarSpeed[1] = 30.0f;
    // Just inside the 0.07 band either way: no steering, full throttle.
    for (float error : {0.069f, -0.069f}) {
        SimHeading[1] = error;
        DriveCpuCar(1);
        EXPECT_EQ(CarInputBits[1] & (INPUT_LEFT | INPUT_RIGHT), 0) << error;
        EXPECT_NE(CarInputBits[1] & INPUT_ACCELERATE, 0);
    }
    // Just past the band either way steers, and the two signs must steer opposite ways.
    SimHeading[1] = 0.071f;
    DriveCpuCar(1);
    const int oneWay = CarInputBits[1] & (INPUT_LEFT | INPUT_RIGHT);
    SimHeading[1] = -0.071f;
    DriveCpuCar(1);
    const int otherWay = CarInputBits[1] & (INPUT_LEFT | INPUT_RIGHT);
    EXPECT_NE(oneWay, 0);
    EXPECT_NE(otherWay, 0);
    EXPECT_NE(oneWay, otherWay);
    // Headings a whole turn apart steer alike.
    SimHeading[1] = 0.071f + 6.2831853f * 3.0f;
    DriveCpuCar(1);
    EXPECT_EQ(CarInputBits[1] & (INPUT_LEFT | INPUT_RIGHT), oneWay);
}

TEST_F(RaceRules, AStuckCarBacksOutUntilItFacesTheNextNodeThenDrivesOn) {
    DrivingLines(10);
    PlaceCar(1, 1000.0f, 1000.0f);
    PathNodeIndex[1] = 0;
    // Facing away at speed 0, so the car neither moves nor faces its target.
    SimHeading[1] = 3.14159f;   // facing away from the line
    CarSpeed[1] = 0.0f;
    // 49 ticks below speed 10 are not yet enough to start a recovery.
    for (int tick = 0; tick < 49; tick++)
        DriveCpuCar(1);
    EXPECT_EQ(CpuRecovering[1], 0);
    // The 50th tick starts recovery and aims at the node after PathNodeIndex 0.
    DriveCpuCar(1);
    EXPECT_EQ(CpuRecovering[1], 1) << "50 ticks below speed 10";
    EXPECT_EQ(CpuTargetNode[1], 1);
    DriveCpuCar(1);
    EXPECT_NE(CarInputBits[1] & INPUT_BRAKE, 0) << "it reverses";
    // 0.2 is inside pi / 10 (about 0.314) of the bearing to node 1, straight up +z, so recovery
    // ends and the car drives forward.
    SimHeading[1] = 0.2f;   // within pi / 10 of the bearing
    DriveCpuCar(1);
    EXPECT_EQ(CpuRecovering[1], 0);
    EXPECT_NE(CarInputBits[1] & INPUT_ACCELERATE, 0);
    // The engines held: no car counts as stuck.
    EnginesReleased = 0;
    // 60 ticks is past the 50 that started recovery above, so only the held engines keep it from
    // starting again.
    for (int tick = 0; tick < 60; tick++)
        DriveCpuCar(1);
    EXPECT_EQ(CpuRecovering[1], 0);
}

TEST_F(RaceRules, TheTargetStaysAmongTheChosenLinesPoints) {
    // A one-point line: the look-ahead would pass point 0, but the target must stay at 0, the only
    // point there is.
    DrivingLines(1);
    PlaceCar(1, 1000.0f, 1000.0f);   // on point 0: the look-ahead passes it
    CpuTargetNode[1] = 1;
    for (int tick = 0; tick < 5; tick++) {
        DriveCpuCar(1);
        EXPECT_EQ(CpuTargetNode[1], 0);
    }
    // A guide node beyond a shorter line's end.
    DrivingLines(4);
    // Node 150 is far beyond a four-point line; the target must still land on one of its points, 0
    // to 3.
    PathNodeIndex[1] = 150;
    CpuTargetNode[1] = 151;
    DriveCpuCar(1);
    EXPECT_GE(CpuTargetNode[1], 0);
    EXPECT_LT(CpuTargetNode[1], 4);
}

TEST_F(RaceRules, TrafficAheadBrakesAndHonksButACarIsNeverItsOwnTraffic) {
    DrivingLines(10);
    CarSpeed[1] = 100.0f;
    PlaceCar(1, 1000.0f, 1000.0f);
    // Forward is +z and side is +x, so a car further up z counts as ahead.
    CarBodies[1].forward[1] = 1.0f;   // facing +z
    CarBodies[1].side[0] = 1.0f;
    // The car just ahead in race order, 1,500 in front.
    SetRanks({2, 1, 0, 3});
    PlaceCar(2, 1000.0f, 2500.0f);
    PlaceCar(0, 50000.0f, 50000.0f);
    RaceDistance[0] = -50000.0f;
    DriveCpuCar(1);
    EXPECT_NE(CarInputBits[1] & INPUT_BRAKE, 0);
    // The local car slow, 5,000 ahead: a honk.
    PlaceCar(2, 50000.0f, 9000.0f);
    PlaceCar(0, 1000.0f, 6000.0f);
    CarSpeed[0] = 10.0f;
    DriveCpuCar(1);
    EXPECT_EQ(HornFlags[1], 1);
    // Under the autopilot car 0 drives as a computer car and is never in its
    // own way.
    AutopilotRun = 1;
    // Car 0 now faces +z at speed 100 with nothing ahead of it; car 1 is behind and car 2 is off
    // to the side.
    CarBodies[0].forward[1] = 1.0f;
    CarSpeed[0] = 100.0f;
    RaceDistance[0] = 0.0f;
    HornFlags[0] = 0;
    DriveCpuCar(0);
    // Neither a honk nor a brake: car 0 does not treat itself as the slow local car ahead.
    EXPECT_EQ(HornFlags[0], 0);
    EXPECT_EQ(CarInputBits[0] & INPUT_BRAKE, 0);
}

// ---------------------------------------------------------------------------
// Laps and finishing.

// Zone record `zone` of type `type`: the square 1000..3000 in x around z.
void SquareZone(int zone, int type, int z) {
    // 16 covers the four vertices written below, four values each; the square spans x 1,000 to
    // 3,000 and z from 500 below to 500 above the given z.
    ZoneRecord& r = ZoneTable.records[zone];
    r.vertexWords = 16;
    r.type = type;
    const int xs[4] = {1000, 3000, 3000, 1000}, zs[4] = {z - 500, z - 500, z + 500, z + 500};
    for (int k = 0; k < 4; k++)
        r.vertices[k] = {xs[k], 0, zs[k], 0};
}

// Checkpoints of types 0, 1, 2 at z 2,000, 5,000 and 8,000 (zones 140..142).
void CircuitZones() {
    // Zone types 0, 1 and 2 at z 2,000, 5,000 and 8,000; a car at x 2,000 sits in the middle of
    // each.
    SquareZone(140, 0, 2000);
    SquareZone(141, 1, 5000);
    SquareZone(142, 2, 8000);
}

void AtZ(int car, int z) {
    // LapAndFinish works on CurrentCar, so it must be set before the car is placed and checked.
    CurrentCar = car;
    PlaceCar(car, 2000.0f, (float)z);
    LapAndFinish();
}

void DriveLap(int car) {
    // Zones of types 1, 2, then 0: from any start this makes one lap, ending on the line zone.
    for (int z : {5000, 8000, 2000})
        AtZ(car, z);
}

TEST_F(RaceRules, ALapCountsThroughZonesZeroOneTwoZero) {
    CircuitZones();
    // Type 0, then 1, then back to 0 without reaching 2: no lap.
    AtZ(1, 2000);
    AtZ(1, 5000);
    AtZ(1, 2000);
    EXPECT_EQ(LapsDone[1], 0) << "1 then 0: the line state starts over";
    DriveLap(1);
    EXPECT_EQ(LapsDone[1], 1);
    // Reversing through zone 1 after arming keeps the state at 2.
    AtZ(1, 5000);
    AtZ(1, 8000);
    AtZ(1, 5000);
    EXPECT_EQ(LapLineState[1], 2);
    AtZ(1, 2000);
    EXPECT_EQ(LapsDone[1], 2);
    // Outside every zone nothing changes.
    AtZ(1, 20000);
    EXPECT_EQ(LapLineState[1], 0);
}

// Arena event `variant` over the circuit's zones, `minutes` on its clock.
void ArenaEvent(int variant, int minutes) {
    CircuitZones();
    // Group 5 is an arena event; the track code follows as 50 plus the variant.
    TrackGroup = 5;
    TrackVariant = variant;
    TrackCode = 50 + variant;
    TimeLeft.minutes = minutes;
    TimeLeft.seconds = 0;
}

TEST_F(RaceRules, NothingCountsOnATimedEventOnceTheTimeIsUp) {
    // A clock at 0:00 means the time is up, so no zone changes the line state.
    ArenaEvent(0, 0);
    AtZ(1, 5000);
    AtZ(1, 8000);
    EXPECT_EQ(LapLineState[1], 0);
    // One second left and zone 1 counts again.
    TimeLeft.seconds = 1;
    AtZ(1, 5000);
    EXPECT_EQ(LapLineState[1], 1);
}

TEST_F(RaceRules, TheSinglePlayerIsToldTheLapsLeftAfterLapsOneAndTwo) {
    CircuitZones();
    // Counts, per lap, messages with a 240 time left at y 150; the table is cleared after each lap
    // so each count stands alone.
    int shown[3] = {};
    for (int lap = 0; lap < 3; lap++) {
        DriveLap(0);
        for (const TimedMessage& m : TimedMessages)
            shown[lap] += m.timeLeft == 240 && m.y == 150;
        for (TimedMessage& m : TimedMessages)
            m = {};
    }
    // Laps one and two each give one message; the third lap ends the race and gives none.
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 1);
    EXPECT_EQ(shown[2], 0);
    EXPECT_EQ(LapsDone[0], 3);
    EXPECT_EQ(RaceOver, 1) << "car 0's finish ends a single race";
    // Car 0 still holds place 0 from Fresh, so its finish is a win.
    EXPECT_EQ(FinishSequence, 1) << "car 0 leads";
}

TEST_F(RaceRules, TheCrossTracksCountTheirZoneSequence) {
    TrackGroup = 6;
    TrackVariant = 2;
    TrackCode = 62;
    // Six type-0 zones, 3,000 apart in z starting at 2,000, crossed in this order.
    const int order[6] = {140, 141, 142, 143, 144, 145};
    for (int k = 0; k < 6; k++)
        SquareZone(order[k], 0, 2000 + 3000 * k);
    // Maps a zone number to its z, so zone 140 + k lies at 2000 + 3000 k.
    const auto at = [](int zone) { AtZ(1, 2000 + 3000 * (zone - 140)); };
    at(140);
    at(142);   // out of order: nothing
    // After zone 140 the count is 1, and skipping to 142 leaves it there.
    EXPECT_EQ(LapCheckpoint[1], 1);
    for (int zone : {141, 142, 143, 144, 145, 140})
        at(zone);
    EXPECT_EQ(LapsDone[1], 1);
    // Running 141 to 145 again makes no lap until zone 140 closes the sequence.
    for (int zone : {141, 142, 143, 144, 145})
        at(zone);
    EXPECT_EQ(LapsDone[1], 1);
    at(140);
    EXPECT_EQ(LapsDone[1], 2) << "from 141 onward after the first lap";
}

TEST_F(RaceRules, FinishersScorePointsInTheirOrderAndTakeTheNextPlace) {
    CircuitZones();
    LapsToRun = 1;
    SetRanks({2, 3, 0, 1});   // the ranks lag: car 3 overtook car 2 at the line
    // Car 3 finishes first though the ranks still put it second; the finish itself moves it to
    // place 0.
    DriveLap(3);
    EXPECT_EQ(rank_pos[3], 0) << "the first car in takes first place";
    EXPECT_EQ(FrozenPlaces, 1);
    // First in scores 50; second scores 30, as car 0 shows below.
    EXPECT_EQ(RacePoints[3], 50);
    EXPECT_EQ(RaceOver, 0) << "a computer car's finish does not end it";
    DriveLap(0);
    EXPECT_EQ(RacePoints[0], 30);
    // Championship totals grow by the same 30 points.
    EXPECT_EQ(ChampionshipTotals[0], 30);
    EXPECT_EQ(RaceOver, 1);
    EXPECT_EQ(FinishSequence, 0) << "car 0 came second";
    // A finished car counts nothing more.
    DriveLap(3);
    EXPECT_EQ(FrozenPlaces, 2);
    EXPECT_EQ(LapsDone[3], 1);
}

TEST_F(RaceRules, SplitScreenAndNetworkHostFinishes) {
    CircuitZones();
    LapsToRun = 1;
    SplitScreen = 1;
    // Each human player gets a standings row; computer cars take rows after them.
    PlayerStandingsRow[0] = 0;
    PlayerStandingsRow[1] = 1;
    DriveLap(1);
    EXPECT_EQ(RacePoints[1], 50);
    // Car 1 is the first human in and stays the one recorded after car 0 finishes third.
    EXPECT_EQ(FinishSequenceCar, 1);
    EXPECT_EQ(RaceOver, 0) << "player 1 still races";
    DriveLap(2);   // a computer car: row StandingsPlayers + 0
    EXPECT_EQ(RacePoints[2], 30);
    DriveLap(0);
    EXPECT_EQ(RaceOver, 1);
    EXPECT_EQ(FinishSequenceCar, 1);

    // Fresh resets the globals but not ZoneTable, so the zones are crafted again for the network
    // half.
    Fresh();
    CircuitZones();
    LapsToRun = 1;
    NetSessionOpen = 1;
    NetIsHost = 1;
    NetworkGame = 1;
    DriveLap(2);
    EXPECT_EQ(RaceOver, 1) << "on the host any finish ends the race";
    EXPECT_EQ(RankingFrozen, 1);
    // The host's finish ends the race and freezes the ranking but gives no points.
    EXPECT_EQ(RacePoints[2], 0) << "no points in network games";
}

// Once a network race is over its order is the one the host sent: a car seen
// finishing after that, on the host or on a joiner, keeps its rank.
TEST_F(RaceRules, ANetworkRacesOrderStaysTheHostsAfterTheEnd) {
    // Runs first as host, then as a joiner, each from a Fresh start.
    for (int host = 1; host >= 0; host--) {
        Fresh();
        CircuitZones();
        LapsToRun = 1;
        NetSessionOpen = 1;
        NetworkGame = 1;
        NetIsHost = host;
        // The start order, identical on both sides before any finish.
        SetRanks({0, 1, 2, 3});
        if (host) {
            DriveLap(1);   // the host's first finisher takes first place and ends the race
            EXPECT_EQ(rank_coche[0], 1);
        } else {
            // The host's order, as a joiner takes it from the results.
            SetRanks({1, 0, 2, 3});
            RankingFrozen = 1;
            RaceOver = 1;
        }
        // Car 3 crosses after the race has ended; the checks below require places 0, 1 and 3 to
        // stay as the host left them.
        DriveLap(3);   // seen crossing later, from the last rank
        EXPECT_EQ(rank_coche[0], 1) << "host " << host;
        EXPECT_EQ(rank_coche[1], 0) << "host " << host;
        EXPECT_EQ(rank_coche[3], 3) << "host " << host << ": a late finish moved the order";
        EXPECT_EQ(rank_pos[3], 3) << "host " << host;
    }
}

TEST_F(RaceRules, TheAutopilotRaceEndsWhenEveryCarIsIn) {
    CircuitZones();
    LapsToRun = 1;
    AutopilotRun = 1;
    // Three cars race, so the race ends only once cars 0, 1 and 2 are all in.
    CarCount = 3;
    DriveLap(0);
    DriveLap(2);
    EXPECT_EQ(RaceOver, 0);
    DriveLap(1);
    EXPECT_EQ(RaceOver, 1);
    // Car 0 came in first, which counts as a win.
    EXPECT_EQ(FinishSequence, 1);
}

// On the arena events only car 0 races (the opponents stand on the floor):
// the autopilot's race ends on its laps, a win, with time left.
TEST_F(RaceRules, TheAutopilotArenaRaceEndsOnCarZerosLaps) {
    // Variant 1 with one minute on the clock, so the time is not up when the lap is driven.
    ArenaEvent(1, 1);
    LapsToRun = 1;
    AutopilotRun = 1;
    CarCount = 7;
    // Car 0 is put in place 3, so the win cannot come from its place.
    rank_pos[0] = 3;
    DriveLap(0);
    EXPECT_EQ(RaceOver, 1);
    EXPECT_EQ(FinishSequence, 1) << "finishing the event is its win";
}

// ---------------------------------------------------------------------------
// Records.

struct Records : RaceRules {
    void SetUp() override {
        // The base SetUp runs first so the tables are saved before this fixture writes records.
        RaceRules::SetUp();
        folder = MakeTestFolder("records");
        // The config file written on a new record lands in this folder, which TearDown removes.
        PlatSetCurrentDir(folder.c_str());
        // 23 characters, longer than the record name field keeps.
        snprintf(CurrentPlayerName, sizeof CurrentPlayerName, "%s", "A PLAYER NAME OF TWENTY");
        // Track 10's lap record is 0:40.00 and its race record 2:00.00.
        BestLapTimes[10] = {0, 40, 0};
        BestRaceTimes[10] = {2, 0, 0};
        CircuitZones();
    }
    static int Saved() {
        // Deletes the config file after reading its size, so each call sees only saves made since
        // the last call; the tests expect 0 without a save and 1 after one.
        const int saved = QueryFileSize("Config\\config.cfg");
        PlatDeleteFile("Config\\config.cfg");
        return saved;
    }
};

TEST_F(Records, AFasterLapSetsTheRecordOnceAnEqualOrEmptyOneDoesNot) {
    PlatMakeDir("Config");
    // The lap time table is still zero, and a zero lap must not count as a record.
    DriveLap(0);   // a lap of no time is no record
    EXPECT_EQ(RecordsChanged, 0);
    EXPECT_EQ(Saved(), 0);
    // Reset so the next lap driven uses lap time entry 0, and the following laps use entries 1 and
    // 2.
    LapsDone[0] = 0;
    LapTimeTable[0][0] = {0, 45, 0, 0};
    DriveLap(0);
    EXPECT_EQ(RaceBestLap.seconds, 45);
    // 0:40.00 only matches the record, and a record needs a strictly faster lap.
    LapTimeTable[0][1] = {0, 40, 0, 0};   // equal
    DriveLap(0);
    EXPECT_EQ(RecordsChanged, 0);
    EXPECT_EQ(Saved(), 0);
    // 0:39.98 beats 0:40.00, so the record, its name, the settings copy and the file all change.
    LapTimeTable[0][2] = {0, 39, 98, 0};
    DriveLap(0);
    EXPECT_EQ(RecordsChanged, 1);
    EXPECT_EQ(BestLapTimes[10].seconds, 39);
    EXPECT_EQ(BestLapTimes[10].hundredths, 98);
    // The name is cut to the field's width with its terminator.
    EXPECT_STREQ(LapRecordNames[10], "A PLAYER NAME OF TW");
    EXPECT_EQ(SettingsImage.bestLapTime[10][1], 39) << "the settings copy";
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(ReplayNewRecord, 1);
}

TEST_F(Records, TheRaceTimeTakesItsHundredthsFromTheTicks) {
    PlatMakeDir("Config");
    LapsToRun = 1;
    // The third field is ticks: 59 ticks scale to 59 x 99 / 59 = 99 hundredths, so 1:30.99 beats
    // the 2:00 record.
    PlayerRaceTime[0] = {1, 30, 59};
    LapTimeTable[0][0] = {0, 50, 0, 0};
    DriveLap(0);
    EXPECT_EQ(BestRaceTimes[10].minutes, 1);
    EXPECT_EQ(BestRaceTimes[10].seconds, 30);
    EXPECT_EQ(BestRaceTimes[10].hundredths, 99) << "59 x 99 / 59";
    // Set back because Fresh does not clear PlayerRaceTime.
    PlayerRaceTime[0] = {0, 0, 0};
}

TEST_F(Records, NoRecordInSplitScreenNetworkGamesReplaysOrTheAutopilot) {
    PlatMakeDir("Config");
    int* const switches[] = {&SplitScreen, &NetworkGame, &ReplayPlaying, &AutopilotRun};
    // Each switch is turned on alone, with a 10-second lap in both the lap table and RaceBestLap,
    // which would beat the 40-second record.
    for (int* flag : switches) {
        *flag = 1;
        LapsDone[0] = 1;
        LapTimeTable[0][1] = {0, 10, 0, 0};
        RaceBestLap = {0, 10, 0, 0};
        CurrentCar = 0;
        // Called directly so only the record rules run, without the lap zones.
        CheckLapRecords();
        EXPECT_EQ(BestLapTimes[10].seconds, 40);
        EXPECT_EQ(RecordsChanged, 0);
        EXPECT_EQ(Saved(), 0);
        *flag = 0;
    }
}

// The tests' finish-order hook: nothing before the start; then its row's
// cars come in in its order through the lap rules (places, points, the
// race's end and result), faster laps than the record keep no record, and
// a race after the last row is left alone.
TEST_F(Records, TheFinishOrderHookBringsTheCarsInInItsOrderAndKeepsNoRecord) {
    PlatMakeDir("Config");
    // Three cars, two 10-second laps each and a 20-second race time for car 0, fast enough to beat
    // both records if they were kept.
    CarCount = 3;
    LapsToRun = 2;
    for (int car = 0; car < 3; car++)
        LapTimeTable[car][0] = LapTimeTable[car][1] = {0, 10, 0, 0};
    PlayerRaceTime[0] = {0, 20, 0};
    // -1 marks an empty slot; row 0 brings in car 2, then car 0, then car 1.
    memset(TestFinishOrders, -1, sizeof TestFinishOrders);
    TestFinishOrders[0][0] = 2;
    TestFinishOrders[0][1] = 0;
    TestFinishOrders[0][2] = 1;
    TestFinishRaces = 1;
    TestFinishRacesRun = 0;
    TestFinishArmed = 1;   // as the race's start leaves it
    // During the countdown the hook must not act: no row is used and no lap counted.
    StartStage = 2;   // the countdown
    LapAndFinish();
    EXPECT_EQ(TestFinishRacesRun, 0);
    EXPECT_EQ(LapsDone[2], 0);

    StartStage = 3;
    // At stage 3 the whole row is applied in one call.
    LapAndFinish();
    EXPECT_EQ(TestFinishRacesRun, 1);
    EXPECT_EQ(CurrentCar, 0) << "the frame's car is given back";
    EXPECT_EQ(rank_pos[2], 0);
    EXPECT_EQ(rank_pos[0], 1);
    EXPECT_EQ(rank_pos[1], 2);
    EXPECT_EQ(RacePoints[2], 50);
    EXPECT_EQ(RacePoints[0], 30);
    // Points 50, 30 and 20 follow the row's order, not the cars' numbers.
    EXPECT_EQ(RacePoints[1], 20);
    EXPECT_EQ(RaceOver, 1);
    EXPECT_EQ(FinishSequence, 0) << "car 0 came second";
    // Both records stand although the hook's laps and race time are faster.
    EXPECT_EQ(BestLapTimes[10].seconds, 40);
    EXPECT_EQ(BestRaceTimes[10].minutes, 2);
    EXPECT_EQ(RecordsChanged, 0);
    EXPECT_EQ(Saved(), 0);

    // The next race: the rows are used up, so the lap rules run as ever.
    Fresh();
    CircuitZones();
    StartStage = 3;
    LapAndFinish();
    EXPECT_EQ(LapsDone[0], 0);
    EXPECT_EQ(TestFinishRacesRun, 1);

    // Cleared here because neither Fresh nor TearDown resets the hook's rows, counters or start
    // stage.
    memset(TestFinishOrders, 0, sizeof TestFinishOrders);
    TestFinishRaces = TestFinishRacesRun = 0;
    PlayerRaceTime[0] = {0, 0, 0};
    StartStage = 0;
}

// A race takes one row of the hook: a row of no car leaves it raced, and
// the next row waits for the next race's start.
TEST_F(Records, TheFinishOrderHookTakesOneRowARace) {
    CarCount = 2;
    LapsToRun = 2;
    // Row 0 stays all -1, an empty race; row 1 brings car 0 in.
    memset(TestFinishOrders, -1, sizeof TestFinishOrders);
    TestFinishOrders[1][0] = 0;
    TestFinishRaces = 2;
    TestFinishRacesRun = 0;
    TestFinishArmed = 1;
    StartStage = 3;
    // Three frames take row 0 only once; without a new arming, row 1 is not taken.
    for (int frame = 0; frame < 3; frame++)
        LapAndFinish();
    EXPECT_EQ(TestFinishRacesRun, 1);
    EXPECT_EQ(LapsDone[0], 0);
    EXPECT_EQ(RaceOver, 0);
    // Arming again, as a race start does, lets the next frame take row 1, and car 0 completes both
    // laps.
    TestFinishArmed = 1;   // the next race starts
    LapAndFinish();
    EXPECT_EQ(TestFinishRacesRun, 2);
    EXPECT_EQ(LapsDone[0], 2);
    memset(TestFinishOrders, 0, sizeof TestFinishOrders);
    TestFinishRaces = TestFinishRacesRun = TestFinishArmed = 0;
    StartStage = 0;
}

TEST_F(Records, TheJumpRecordKeepsWholeUnitsInOneByte) {
    PlatMakeDir("Config");
    TrackCode = 40;
    // The distance record is 100.50, whole units in seconds and the fraction in hundredths.
    BestLapTimes[40] = {0, 100, 50};
    JumpDistance = 100.25f;
    // 100.25 is less than 100.50 and leaves the record as it is.
    CheckDistanceRecord();
    EXPECT_EQ(BestLapTimes[40].seconds, 100) << "not beaten";
    // 255.75 beats it; whole units go to seconds, the fraction to hundredths, and the race table
    // gets the same seconds.
    JumpDistance = 255.75f;
    CheckDistanceRecord();
    EXPECT_EQ(BestLapTimes[40].seconds, 255);
    EXPECT_EQ(BestLapTimes[40].hundredths, 75);
    EXPECT_EQ(BestRaceTimes[40].seconds, 255);
    EXPECT_EQ(Saved(), 1);
    // The record is lowered to 200.00 so the 300.0 jump beats it.
    BestLapTimes[40] = {0, 200, 0};
    JumpDistance = 300.0f;   // past the byte: the largest it holds
    CheckDistanceRecord();
    EXPECT_EQ(BestLapTimes[40].seconds, 255);
    EXPECT_EQ(BestLapTimes[40].hundredths, 99);
    JumpDistance = 0.0f;
}

// ---------------------------------------------------------------------------
// Wrong way.

struct WrongWayWarning : RaceRules {
    // Frames of falling (or level) progress; the frames the warning showed.
    int Frames(int count, float step) {
        // Each frame adds step to car 0's distance, runs the check and counts whether the warning
        // is showing.
        int shown = 0;
        for (int f = 0; f < count; f++) {
            RaceDistance[0] += step;
            CheckWrongWay(surface);
            shown += WrongWayShown[0];
        }
        return shown;
    }
    // A headless 640 x 480 surface for CheckWrongWay to print on.
    PlatSurface* surface = nullptr;
    void SetUp() override {
        RaceRules::SetUp();
        ASSERT_TRUE(PlatInit(PLAT_BACKEND_HEADLESS));
        ASSERT_EQ(PlatSurfaceCreate(640, 480, PLAT_PF_RGB565, 0, &surface), 0);
        TrackGroup = 4;   // the warning is due but printed nowhere
        TrackCode = 40;
    }
    void TearDown() override {
        PlatSurfaceRelease(surface);
        PlatShutdown();
        RaceRules::TearDown();
    }
};

TEST_F(WrongWayWarning, ShowsOnlyAfterMoreThan120FallingFrames) {
    // In group 4 the count still runs, but WrongWayShown stays 0, even on the 122nd frame below.
    EXPECT_EQ(Frames(121, -10.0f), 0);
    EXPECT_EQ(WrongWayShown[0], 0);
    EXPECT_EQ(Frames(1, -10.0f), 0) << "group 4 prints nothing";
    // Back on a printing group, with the count reset.
    TrackGroup = 1;
    TrackCode = 10;
    ResetWrongWay();
    // A stopped car never triggers it.
    EXPECT_EQ(Frames(300, 0.0f), 0);
    // Losing progress for 120 frames shows nothing; the 122nd shows it.
    RaceDistance[0] = 0.0f;
    ResetWrongWay();
    EXPECT_EQ(Frames(121, -10.0f), 0);
}

TEST_F(WrongWayWarning, SevenFramesWithoutLossClearTheCountAShorterPauseDoesNot) {
    TrackGroup = 1;
    TrackCode = 10;
    ResetWrongWay();
    WrongWayShown[0] = 0;
    // 100 falling frames, then a pause of only six level frames, which keeps the count.
    EXPECT_EQ(Frames(100, -10.0f), 0);
    EXPECT_EQ(Frames(6, 0.0f), 0);
    // 100 + 22 = 122 falling frames, so only the last of these shows it.
    EXPECT_EQ(Frames(22, -10.0f), 1) << "the 122nd falling frame";
    EXPECT_EQ(Frames(10, -10.0f), 10) << "it stays while the loss goes on";
    // Progress gains again, yet the warning still shows on four of the ten frames.
    EXPECT_EQ(Frames(10, 5.0f), 4) << "and goes once the loss stops";
    // Seven frames without loss clear the count, so a following 121 falling frames show nothing.
    EXPECT_EQ(Frames(7, 0.0f), 0);
    EXPECT_EQ(Frames(121, -10.0f), 0) << "seven frames cleared the count";
    // Once the race is over the warning never shows.
    RaceOver = 1;
    EXPECT_EQ(Frames(20, -10.0f), 0) << "nothing once the race is over";
}

// The warning as the race prints it, in each language of the sample folder:
// the letters of the medium highlight font (taller than the small font's
// 14 rows), centred on x 320 at y 140.
TEST_F(WrongWayWarning, StandsCentredInTheHighlightFontInEveryLanguage) {
    // Makes a game folder with the menu text files and fonts this test reads.
    MakeTestGameFolder("wrongway");
    LoadFontsSurface();
    ASSERT_EQ(LoadGlyphWidths(), 1);
    TrackGroup = 1;
    TrackCode = 10;
    RenderKind = 0;
    const DisplayConfigRecord keptDisplay = DisplayConfig;
    // Kept above and restored after the loop, as the fixture's TearDown does not restore the
    // display settings.
    DisplayConfig.width = 640;   // the fonts of a 640 x 480 display
    DisplayConfig.height = 480;
    for (int language = 0; language < 4; language++) {
        SCOPED_TRACE(language);
        char path[32];
        snprintf(path, sizeof path, "MENUS\\mensaje%d.txt", language);
        // Each language file replaces the text slot blob before it is indexed, so the warning uses
        // that language's text.
        ASSERT_GT(ReadWholeFile(path, TextSlotBlob, sizeof TextSlotBlob), 0);
        IndexTextSlots(LastFileSize);
        ResetWrongWay();
        // Arms the count without checking; the next frame is the 122nd, which prints.
        Frames(121, -10.0f);
        // Fills the surface with 0, so any non-zero pixel afterwards belongs to the warning.
        ASSERT_EQ(PlatSurfaceFill(surface, nullptr, 0, PLAT_WAIT), DD_OK);
        ASSERT_EQ(Frames(1, -10.0f), 1);
        // Bounding box of the printed pixels, started inverted so the first lit pixel sets all
        // four sides.
        int left = 640, right = -1, top = 480, bottom = -1;
        for (int y = 0; y < 480; y++) {
            for (int x = 0; x < 640; x++) {
                if (!PixelAt(surface, x, y))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "the warning is printed";
        // Integer midpoint of the box, allowed 3 pixels either way of the screen centre.
        EXPECT_NEAR((left + right) / 2, 320, 3) << left << ".." << right;
        EXPECT_GT(bottom - top + 1, 14) << "rows " << top << ".." << bottom;
        EXPECT_GE(top, 140);
    }
    DisplayConfig = keptDisplay;
    FreeFontsSurface();
}

// ---------------------------------------------------------------------------
// Cameras.

TEST_F(RaceRules, ThreeCameraChangesComeBackToTheChaseViewWithItsPair) {
    // Car 0 uses model 2, whose first camera entry holds eye height 410 and offset -700.
    CarModel[0] = 2;
    CameraTable[2][0][0] = 410.0f;
    CameraTable[2][0][1] = -700.0f;
    ViewMode[0] = 0;
    // The first change goes to view 1 and sets camera lag slot 5 to 15.
    CycleCameraMode(0);
    EXPECT_EQ(ViewMode[0], 1);
    EXPECT_EQ(CameraLag[5], 15.0f);
    // The second change hides the player's own car.
    CycleCameraMode(0);
    EXPECT_EQ(OwnCarVisible[0], 0);
    // The third returns to the chase view, takes the height and offset from the model's camera
    // entry, and shows the car again.
    CycleCameraMode(0);
    EXPECT_EQ(ViewMode[0], 0);
    EXPECT_EQ(ChaseEyeHeight[0], 410.0f);
    EXPECT_EQ(ChaseEyeOffset[0], -700);
    EXPECT_EQ(OwnCarVisible[0], 1);
    // While a replay plays the camera mode does not cycle.
    ReplayPlaying = 1;
    CycleCameraMode(0);
    EXPECT_EQ(ViewMode[0], 0) << "not in replays";
}

TEST_F(RaceRules, PageUpRaisesTheEyeFourUnitsATickUpToTheCap) {
    ChaseEyeHeight[0] = 300.0f;
    ChaseEyeOffset[0] = -600;
    FrameTicks = 1;
    // The Page Up key held; 0x80 marks a key as down in KeyState.
    KeyState[0xC9] = 0x80;
    // 4 units a tick, one tick a frame for 60 frames: 300 + 240 = 540.
    for (int frame = 0; frame < 60; frame++)
        AdjustCameraByKeys(0);
    EXPECT_EQ(ChaseEyeHeight[0], 540.0f) << "240 units in a second";
    // Another 60 frames would reach 780, but the height stops at 600.
    for (int frame = 0; frame < 60; frame++)
        AdjustCameraByKeys(0);
    EXPECT_EQ(ChaseEyeHeight[0], 600.0f);
    KeyState[0xC9] = 0;
    KeyState[0xCF] = 0x80;   // End: the eye further behind, to 900
    // 40 ticks a frame; two frames take the offset from -600 to its limit, -900.
    FrameTicks = 40;
    AdjustCameraByKeys(0);
    AdjustCameraByKeys(0);
    EXPECT_EQ(ChaseEyeOffset[0], -900);
    KeyState[0xCF] = 0;
    FrameTicks = 0;
}

TEST_F(RaceRules, InsertAndDeleteChangeTheViewedCarOfAReplayOnThePress) {
    ReplayPlayback = 1;
    // Insert held across two calls changes the viewed car only once, on the press.
    KeyState[0xD2] = 0x80;
    AdjustCameraByKeys(0);
    AdjustCameraByKeys(0);
    EXPECT_EQ(ViewedCar[0], 1) << "held: one change";
    // LastReplayCamera is set to -10 by the change.
    EXPECT_EQ(LastReplayCamera, -10);
    KeyState[0xD2] = 0;
    AdjustCameraByKeys(0);
    // Delete is pressed twice, released in between: car 1 goes to 0, then wraps to 3.
    KeyState[0xD3] = 0x80;
    AdjustCameraByKeys(0);
    KeyState[0xD3] = 0;
    AdjustCameraByKeys(0);
    KeyState[0xD3] = 0x80;
    AdjustCameraByKeys(0);
    KeyState[0xD3] = 0;
    AdjustCameraByKeys(0);
    EXPECT_EQ(ViewedCar[0], 3) << "wraps over the four cars";
}

TEST_F(RaceRules, KindNineCutsToAModeChosenByTheTickAndEachCutClearsTheDepthOnce) {
    StraightGuideLine(20);
    CpuLinePoint& camera = CpuLineTable[CPU_LINE_CAMERAS][0];
    camera.x = 3000.0f;
    camera.z = 5000.0f;
    camera.y = 1500.0f;
    // Kind 9 cuts between modes picked by the replay tick.
    camera.cameraKind = 9.0f;
    CpuLinePointCounts[CPU_LINE_CAMERAS] = 1;
    MapTvCamerasToPath();
    // Point 4 of the straight line lies at z 5,000, level with the camera, so the camera maps to
    // node 4.
    EXPECT_EQ(TvCameraNode[0], 4);
    ReplayPlayback = 1;
    RenderKind = 0;
    // The car stands level with the camera's node, so this camera is the one chosen.
    PlaceCar(0, 1000.0f, 5000.0f);
    const int cuts = ReplayCameraCuts;
    DepthClearRequest = 0;
    ReplayTickCounter = 6;
    ChooseTvCamera();
    UpdateReplayCamera();
    // Tick 6 gives mode 6 % 4 + 3 = 5.
    EXPECT_EQ(ReplayCameraMode, 6 % 4 + 3);
    EXPECT_EQ(ReplayCameraCuts, cuts + 1);
    // exchange reads the request and clears it, so each cut must have asked for exactly one depth
    // clear.
    EXPECT_EQ(DepthClearRequest.exchange(0), 1);
    ReplayTickCounter = 7;
    ChooseTvCamera();
    UpdateReplayCamera();
    // Tick 7 would give 6, but without a new cut the mode stays 5 and no clear is asked for.
    EXPECT_EQ(ReplayCameraMode, 5) << "the mode holds until the next cut";
    EXPECT_EQ(ReplayCameraCuts, cuts + 1);
    EXPECT_EQ(DepthClearRequest.exchange(0), 0);

    // An aimed camera: the eye at the point, the zoom from the distance.
    camera.cameraKind = 1.0f;
    ChooseTvCamera();
    UpdateReplayCamera();
    EXPECT_EQ(ReplayCameraCuts, cuts + 2);
    // The eye takes the camera point's x and z, negated.
    EXPECT_EQ(ChaseEyeX[0], -3000.0f);
    EXPECT_EQ(ChaseEyeZ[0], -5000.0f);
    // The car at (1000, 5000) is 2,000 from the camera at (3000, 5000): 0.1 x 2,000 + 384 = 584.
    EXPECT_NEAR(ReplayZoom, 0.1f * 2000.0f + 384.0f, 0.01f);
    DepthClearRequest = 0;
    // Fresh does not reset RenderKind or the depth request, so the test puts them back.
    RenderKind = 1;
}

TEST_F(RaceRules, WithoutCameraPointsTheReplayCameraKeepsItsPlace) {
    ReplayPlayback = 1;
    // No camera points: choosing must leave the eye and zoom as they were, with TvCameraOfCar left
    // at 4.
    CpuLinePointCounts[CPU_LINE_CAMERAS] = 0;
    ChaseEyeX[0] = -1234.0f;
    ReplayZoom = 500.0f;
    TvCameraOfCar[0] = 4;
    ChooseTvCamera();
    UpdateReplayCamera();
    EXPECT_EQ(ChaseEyeX[0], -1234.0f);
    EXPECT_EQ(ReplayZoom, 500.0f);
    // Fresh does not reset ReplayZoom, so the test puts it back to 307.2.
    ReplayZoom = 307.2f;
}

}  // namespace

namespace {

TEST_F(RaceRules, AReplaysAimedCameraAndZoomDoNotOutlastIt) {
    StraightGuideLine(20);
    CpuLinePoint& camera = CpuLineTable[CPU_LINE_CAMERAS][0];
    camera.x = 3000.0f;
    camera.z = 5000.0f;
    // Kind 2 aims the camera, which changes both Centri and the focal scale.
    camera.cameraKind = 2.0f;
    CpuLinePointCounts[CPU_LINE_CAMERAS] = 1;
    MapTvCamerasToPath();
    // The chase camera's focal scale, taken before any replay camera acts.
    const float focal = ViewFocalScale;
    ReplayPlayback = 1;
    PlaceCar(0, 1000.0f, 5000.0f);
    ChooseTvCamera();
    UpdateReplayCamera();
    EXPECT_EQ(Centri, 0);
    EXPECT_NE(ViewFocalScale, focal);
    // The next race starts with the chase camera's placement and focal scale.
    ReplayPlayback = 0;
    // Resetting the replay cameras must set Centri back to 1 and restore the focal scale taken
    // above.
    ResetTvCameras();
    EXPECT_EQ(Centri, 1);
    EXPECT_EQ(ViewFocalScale, focal);
    ReplayZoom = 307.2f;
}

}  // namespace
